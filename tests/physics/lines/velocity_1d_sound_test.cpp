#include "physics/lines/velocity_1d_sound.h"

#include <gtest/gtest.h>

#include "animation_sound/game_sound/looping_sound.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/lines/physics_lines_systems.h"
#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

class Velocity1DSoundTest : public GameSoundFixture {
 protected:
  void AddSystems(SystemRegistry& registry) override {
    GameSoundFixture::AddSystems(registry);
    RegisterPhysicsLinesSystems(registry);
  }
};

// Through the frame: once the loop plays, its normalised volume and pitch follow the body's
// speed within velocityRange, whichever way it moves.
TEST_F(Velocity1DSoundTest, TheLoopFollowsTheSpeedOfTheBody) {
  engine::GameObject& object = Make("Rider");
  auto& loop = object.AddComponent<LoopingSound>();
  loop.sound = Ref(Sound(2, true));
  auto& body = object.AddComponent<PhysicsBody1D>();
  object.AddComponent<Velocity1DSound>().velocityRange = {1, 5};
  body.velocity = -4;
  Frames(3);
  SoundInstance* playing = loop.soundInstance.get();
  ASSERT_NE(playing, nullptr);
  EXPECT_NEAR(playing->normalizedVolume(), 0.75f, 1e-5f);
  EXPECT_NEAR(playing->normalizedPitch(), 0.75f, 1e-5f);
  body.velocity = 0.5f;
  Frames(1);
  EXPECT_NEAR(playing->normalizedVolume(), 0, 1e-6f);
}

}  // namespace
}  // namespace kestrune::testing
