#include "physics/springs/spring_target_to_last_character.h"

#include <gtest/gtest.h>

#include "engine/core/objects/handle.h"
#include "lines/base/line_lists.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

// Stand-ins for the line opener and the line characters' state, with the field the system reads.
class TestOpener : public engine::Component {
  KESTRUNE_COMPONENT(TestOpener, engine::Component)

 public:
  engine::Handle<engine::GameObject> targetLineObject;
};
class TestCharacter : public engine::Component {
  KESTRUNE_COMPONENT(TestCharacter, engine::Component)
};

// A channel of length 50 holding the opener and bodies; defaults: sticky within 10 of the end,
// the target at least 10 from the start.
class SpringTargetToLastCharacterTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    line = &Make("Channel");
    line->AddComponent<LineLength>().length = 50;
    group = &line->AddComponent<PhysicsBody1DGroup>();
    engine::GameObject& object = Make("Opener");
    opener = &object.AddComponent<TestOpener>();
    opener->targetLineObject = line;
    body = &object.AddComponent<PhysicsBody1D>();
    spring = &object.AddComponent<PhysicsSpring1D>();
    target = &object.AddComponent<SpringTargetToLastCharacter>();
    group->objects.emplace_back(body);
    spring->targetPos = -1;
  }
  PhysicsBody1D& Rider(float position, bool character) {
    engine::GameObject& object = Make("Rider");
    if (character) object.AddComponent<TestCharacter>();
    auto& rider = object.AddComponent<PhysicsBody1D>();
    rider.position = position;
    group->objects.emplace_back(&rider);
    return rider;
  }
  void Frame() { SpringTargetToLastCharacter::Sys<TestOpener, TestCharacter>().OnUpdate(); }

  engine::GameObject* line = nullptr;
  PhysicsBody1DGroup* group = nullptr;
  TestOpener* opener = nullptr;
  PhysicsBody1D* body = nullptr;
  PhysicsSpring1D* spring = nullptr;
  SpringTargetToLastCharacter* target = nullptr;
};

TEST_F(SpringTargetToLastCharacterTest, TheTargetFollowsTheFarthestCharacterButNotTheStart) {
  body->position = 3;
  Frame();
  EXPECT_EQ(spring->targetPos, 10);  // no characters: the least distance from the start
  Rider(5, true);
  Frame();
  EXPECT_EQ(spring->targetPos, 10);
  PhysicsBody1D& far = Rider(24, true);
  Rider(30, false);  // a body that is no character does not count
  Frame();
  EXPECT_EQ(spring->targetPos, 24);
  EXPECT_FALSE(target->stickyReached);
  far.position = 27;
  Frame();
  EXPECT_EQ(spring->targetPos, 27);
}

TEST_F(SpringTargetToLastCharacterTest, NearTheEndTheTargetSticksToItUntilTheOpenerIsPushedBack) {
  Rider(24, true);
  body->position = 41;
  Frame();
  EXPECT_TRUE(target->stickyReached);
  EXPECT_EQ(spring->targetPos, 50);
  body->position = 40;  // exactly stickyDistanceFromEnd away: no longer beyond it
  Frame();
  EXPECT_FALSE(target->stickyReached);
  EXPECT_EQ(spring->targetPos, 24);
}

TEST_F(SpringTargetToLastCharacterTest, WithoutATargetLineNothingChangesAndALineWithoutLengthIsReported) {
  opener->targetLineObject = nullptr;
  target->stickyReached = true;
  Frame();
  EXPECT_EQ(spring->targetPos, -1);
  EXPECT_TRUE(target->stickyReached);
  engine::GameObject& bare = Make("Bare");
  opener->targetLineObject = &bare;
  EXPECT_THROW(Frame(), std::runtime_error);
}

}  // namespace
}  // namespace kestrune
