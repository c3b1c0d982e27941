/*
 * Runs one table of changes against a SqueezeInput whose source parts were already looked up, then
 * compares SourcePartsOf and SpringWallOf with fresh GetComponent results. Each case works on its
 * own kid and its own other object, so a part destroyed in one case is not missing in the next.
 * The order matters: the first SpringWallOf call must come before the change, or there would be
 * nothing kept that could go stale.
 */
#include "mechanics/squeeze/squeeze_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/physics/joints_2d.h"
#include "tests/mechanics/squeeze/squeeze_fixture.h"

namespace kestrune {
namespace {

class SqueezeSourceTest : public testing::SqueezeFixture {};

// A kid keeps its source's parts; after each change they must be what looking them up gives,
// never a part that is gone or belongs to another object.
TEST_F(SqueezeSourceTest, KeptPartsFollowEveryChangeOfTheSource) {
  struct Case {
    std::string name;
    // The other object has a body and nothing else, so after a switch to it the spring, slider and
    // grab must all come out null.
    std::function<void(SqueezeInput& input, engine::GameObject& other)> change;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](SqueezeInput&, engine::GameObject&) {}},
      {"the source is another object",
       [](SqueezeInput& input, engine::GameObject& other) { input.physicsSourceObject = &other; }},
      {"the source's spring is destroyed",
       [](SqueezeInput& input, engine::GameObject&) {
         // Destroyed at once, because no frame runs between the change and the checks.
         engine::DestroyImmediate(*input.physicsSourceObject->GetComponent<engine::SpringJoint2D>());
       }},
      {"the source's grab is destroyed",
       [](SqueezeInput& input, engine::GameObject&) {
         engine::DestroyImmediate(*input.physicsSourceObject->GetComponent<Grabbable>());
       }},
      {"the spring hangs on another body",
       [](SqueezeInput& input, engine::GameObject& other) {
         // The source and its spring stay the same here, so only a wall read anew through the
         // spring gives the right answer.
         input.physicsSourceObject->GetComponent<engine::SpringJoint2D>()->connectedBody =
             other.GetComponent<engine::Rigidbody2D>();
       }},
      {"the wall body is destroyed",
       [](SqueezeInput& input, engine::GameObject&) {
         auto* spring = input.physicsSourceObject->GetComponent<engine::SpringJoint2D>();
         engine::DestroyImmediate(spring->connectedBody->gameObject());
       }},
      {"the source is destroyed",
       [](SqueezeInput& input, engine::GameObject&) { engine::DestroyImmediate(*input.physicsSourceObject.get()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (SqueezeHole* earlier : holes) earlier->holeSlot().isOpen = false;  // this case's kid goes to its hole
    SqueezeHole& hole = Hole(0, static_cast<float>(holes.size()));
    Spawner(1);
    RunFrames(1);
    SqueezeCharacter* kid = KidIn(hole);
    ASSERT_NE(kid, nullptr);
    auto& input = *kid->GetComponent<SqueezeInput>();
    engine::GameObject& other = Make("Other");
    other.AddComponent<engine::Rigidbody2D>();
    ASSERT_NE(squeeze::SpringWallOf(input), nullptr);  // the parts are kept from here on
    c.change(input, other);

    const SqueezeSourceParts& parts = squeeze::SourcePartsOf(input);
    engine::GameObject* source = input.physicsSourceObject.get();
    // A null source makes every expected part null, which is how the same checks also serve the
    // case that destroys the source.
    EXPECT_EQ(parts.object, source);
    EXPECT_EQ(parts.body, source ? source->GetComponent<engine::Rigidbody2D>() : nullptr);
    auto* spring = source ? source->GetComponent<engine::SpringJoint2D>() : nullptr;
    EXPECT_EQ(parts.spring, spring);
    EXPECT_EQ(parts.slider, source ? source->GetComponent<engine::SliderJoint2D>() : nullptr);
    EXPECT_EQ(parts.grabbable, source ? source->GetComponent<Grabbable>() : nullptr);
    EXPECT_EQ(squeeze::SpringWallOf(input), spring ? spring->connectedBody.get() : nullptr);
    engine::DestroyImmediate(kid->gameObject());  // not back to its pool: the next case needs a whole kid
  }
}

}  // namespace
}  // namespace kestrune
