#include "mechanics/schemes/input_release_kinematic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "physics/characters/kinematic_release.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class InputReleaseKinematic : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    scheme = &Scheme<Input_ReleaseKinematic>();
    release = &scheme->gameObject().AddComponent<KinematicRelease>();
    engine::GameObject& released = Make("Released");
    released.AddComponent<CharacterGroup>();
    release->targetGroup = &released;
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> names;
    for (int i = 0; i < release->charactersToRelease.Count(); ++i)
      names.push_back(release->charactersToRelease[i].ref().gameObject().name());
    return names;
  }
  Character& Kid(const char* name, bool held) {
    Character& kid = Spawn({0, 0});
    kid.gameObject().SetName(name);
    CharacterPhysicsRigidbodyStateUtils::SetIsControlledKinematic(kid.bodyState(), held);
    return kid;
  }

  Input_ReleaseKinematic* scheme = nullptr;
  KinematicRelease* release = nullptr;
};

// Only a touch on a kid held kinematic from outside queues it; the release clears the hold, so
// the same touch held on in the next frame queues nothing more.
TEST_F(InputReleaseKinematic, ATouchQueuesAHeldKidOnce) {
  Character& held = Kid("Held", true);
  Character& free = Kid("Free", false);
  for (InputEventType other : {InputEventType::Pressed, InputEventType::PressedOnObjectOnce, InputEventType::Over})
    scheme->HandleInputEvent(Event(other, held));
  scheme->HandleInputEvent(Event(InputEventType::Touch, free));
  scheme->HandleInputEvent(Event(InputEventType::Touch, &Make("Stone")));
  EXPECT_TRUE(Queued().empty());

  scheme->HandleInputEvent(Event(InputEventType::Touch, held));
  EXPECT_EQ(Queued(), std::vector<std::string>{"Held"});
  KinematicRelease::Sys().OnUpdate();
  EXPECT_FALSE(held.bodyState().isControlledKinematic);
  scheme->HandleInputEvent(Event(InputEventType::Touch, held));
  EXPECT_TRUE(Queued().empty());
}

// The release queue is required beside the scheme: without it a touch on a held kid is an
// error naming the scheme.
TEST_F(InputReleaseKinematic, WithoutAKinematicReleaseATouchIsAnError) {
  engine::DestroyImmediate(*release);
  try {
    scheme->HandleInputEvent(Event(InputEventType::Touch, Kid("Held", true)));
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Input_ReleaseKinematic on 'Input' needs a KinematicRelease");
  }
}

}  // namespace
}  // namespace kestrune
