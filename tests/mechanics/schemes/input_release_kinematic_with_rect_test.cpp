#include "mechanics/schemes/input_release_kinematic_with_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/entity/character_physics_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/log.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "physics/characters/kinematic_release.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class InputReleaseKinematicWithRect : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    scheme = &Scheme<Input_ReleaseKinematicWithRect>();
    release = &scheme->gameObject().AddComponent<KinematicRelease>();
    engine::GameObject& area = Make("Area");
    rectangle = &area.AddComponent<WorldRectangle>();
    rectangle->rect = {-1, -1, 6, 2};  // x from -1 to 5, y from -1 to 1
    scheme->autoReleaseRectangle = &area;
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> names;
    for (int i = 0; i < release->charactersToRelease.Count(); ++i)
      names.push_back(release->charactersToRelease[i].ref().gameObject().name());
    return names;
  }
  Character& Kid(const char* name, float x) {
    Character& kid = Spawn({x, 0});
    kid.gameObject().SetName(name);
    return kid;
  }

  Input_ReleaseKinematicWithRect* scheme = nullptr;
  KinematicRelease* release = nullptr;
  WorldRectangle* rectangle = nullptr;
};

// Every kid whose body overlaps the box is queued, held kinematic or not; kids outside it, and
// bodies of layers outside the mask, are not.
TEST_F(InputReleaseKinematicWithRect, KidsInTheBoxAreQueuedEachFrame) {
  Kid("In", 2);
  Kid("Edge", 5.5f);  // its circle of 0.8 reaches into the box
  Kid("Out", 9);
  scheme->OnUpdate();
  std::vector<std::string> queued = Queued();
  std::sort(queued.begin(), queued.end());
  EXPECT_EQ(queued, (std::vector<std::string>{"Edge", "In"}));

  release->charactersToRelease.ClearWithoutCleanup();
  scheme->layerMask = ~(1u << 8);  // the bodies' layer left out
  scheme->OnUpdate();
  EXPECT_TRUE(Queued().empty());
}

// A box of negative size finds nothing; a missing rectangle or release queue is an error naming
// the scheme.
TEST_F(InputReleaseKinematicWithRect, BadAreasFindNothingOrAreNamed) {
  Kid("In", 2);
  rectangle->rect = {4, 1, -6, -2};
  scheme->OnUpdate();
  EXPECT_TRUE(Queued().empty());

  scheme->autoReleaseRectangle = &Make("Plain");
  try {
    scheme->OnUpdate();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("on 'Input': autoReleaseRectangle names no WorldRectangle"), std::string::npos)
        << e.what();
  }
  engine::DestroyImmediate(*release);
  try {
    scheme->OnUpdate();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Input_ReleaseKinematicWithRect on 'Input' needs a KinematicRelease");
  }
}

// With 2,049 bodies in the box the first 2,048 are handled and one warning is logged, however
// many frames the box stays full.
TEST_F(InputReleaseKinematicWithRect, AFullBoxHandlesTheFirst2048AndWarnsOnce) {
  Character& kid = Kid("Kid", 50);
  for (int i = 0; i <= Input_ReleaseKinematicWithRect::kMaxHits; ++i) {
    engine::GameObject& body = Make("Body");
    body.transform().SetPosition({0, 0, 0});
    body.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    body.AddComponent<engine::CircleCollider2D>();
    body.AddComponent<CharacterPhysicsObject>().owner = &kid.gameObject();
  }
  engine::LogCapture log;
  for (int frame = 0; frame < 2; ++frame) {
    release->charactersToRelease.ClearWithoutCleanup();
    scheme->OnUpdate();
    EXPECT_EQ(release->charactersToRelease.Count(), Input_ReleaseKinematicWithRect::kMaxHits);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "more than 2048 bodies")) << log.Texts(engine::LogLevel::Warning).size();
}

}  // namespace
}  // namespace kestrune
