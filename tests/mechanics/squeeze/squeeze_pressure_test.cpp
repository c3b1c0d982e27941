#include "mechanics/squeeze/squeeze_pressure.h"

#include <gtest/gtest.h>

#include "engine/physics/joints_2d.h"
#include "tests/mechanics/squeeze/squeeze_fixture.h"

namespace kestrune {
namespace {

class SqueezePressureTest : public testing::SqueezeFixture {
 protected:
  static SqueezePressure& PressureOf(const SqueezeCharacter& kid) { return *kid.GetComponent<SqueezePressure>(); }
  // A kid's source moved to x, held there (kinematic).
  static void MoveSourceTo(const SqueezeCharacter& kid, float x) {
    auto* body = SourceOf(kid).GetComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetPosition({x, body->position().y});
  }
  // The physics step's reading, spreading and writing, as PhysicsSystems 73 to 75 run them.
  void Press() {
    read.OnUpdate();
    spread.OnUpdate();
    write.OnUpdate();
  }
  SqueezePressure::SysReadFromJoint read;
  SqueezeHoleGroupPressure::Sys spread;
  SqueezePressure::SysWriteToJoint write;
};

// A grabbed kid's pull presses the others back in, at full strength within fullForceDist of it
// and less beyond; each spring's anchor follows. A kid whose pressure is switched off is still
// pressed, from where its source is now.
TEST_F(SqueezePressureTest, AGrabbedKidPressesTheOthersByDistance) {
  wall->AddComponent<SqueezeHoleGroupPressure>();
  SqueezeHole& pulledHole = Hole(0, 0);
  SqueezeHole& nearHole = Hole(2, 0);
  SqueezeHole& farHole = Hole(30, 0);
  Spawner(3);
  RunFrames(3);
  SqueezeCharacter* pulledKid = KidIn(pulledHole);
  SqueezeCharacter* nearKid = KidIn(nearHole);
  SqueezeCharacter* farKid = KidIn(farHole);
  ASSERT_TRUE(pulledKid && nearKid && farKid);
  HoldAt(*pulledKid, -0.5f);
  MoveSourceTo(*farKid, 30);
  RunFrames(2);

  struct Case {
    float farX, farReach;  // the far kid's source x, and its share: 1 / ((d - 10) x 10 + 1)
    bool farPressureOn;
  };
  for (const Case& c : {Case{30, 1.0f / 201, true}, Case{50, 1.0f / 401, false}}) {
    SCOPED_TRACE(c.farX);
    PressureOf(*farKid).SetEnabled(c.farPressureOn);
    MoveSourceTo(*farKid, c.farX);
    SourceOf(*pulledKid).GetComponent<Grabbable>()->isGrabbed = true;  // as a finger holding it
    Press();
    const float pull = PressureOf(*pulledKid).pressureFromSpring;
    ASSERT_LT(pull, 0) << "pulled out past its rest";
    const float s = pull / 2;  // over the two kids not grabbed
    EXPECT_NEAR(PressureOf(*nearKid).targetPressure, -s, 1e-4);
    EXPECT_NEAR(PressureOf(*farKid).targetPressure, -s * c.farReach, 1e-5);
    const auto* spring = SourceOf(*nearKid).GetComponent<engine::SpringJoint2D>();
    EXPECT_NEAR(spring->connectedAnchor.y, 0.2f + PressureOf(*nearKid).targetPressure * 5, 1e-4);
  }
}

}  // namespace
}  // namespace kestrune
