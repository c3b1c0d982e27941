#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "mechanics/squeeze/squeeze_audio.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_systems.h"
#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

class SqueezeAudioTest : public GameSoundFixture {
 protected:
  void AddSystems(SystemRegistry& registry) override {
    GameSoundFixture::AddSystems(registry);
    RegisterSqueezeSystems(registry);
  }
};

// The squeak starts silent at a random point of its loop and gets louder and higher with the
// speed of the kid's physics source: full at 10 units a second and above.
TEST_F(SqueezeAudioTest, TheSqueakFollowsTheSpeedOfThePull) {
  engine::GameObject& kid = Make("Kid");
  engine::GameObject& source = Make("Source");
  auto& body = source.AddComponent<engine::Rigidbody2D>();
  body.gravityScale = 0;
  kid.AddComponent<SqueezeInput>().physicsSourceObject = &source;
  auto& audio = kid.AddComponent<SqueezeAudio>();
  audio.soundDefinition = Ref(Sound(2, true));
  Frames(1);
  ASSERT_TRUE(audio.instance);
  EXPECT_NEAR(audio.instance->normalizedVolume(), 0, 1e-5f);
  struct Case {
    float speed, normalized;
  };
  for (const Case& c : {Case{5, 0.5f}, Case{10, 1}, Case{30, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.speed);
    body.SetVelocity({0, -c.speed});
    Frames(1);
    body.SetVelocity({0, -c.speed});
    SqueezeAudio::Sys{}.OnUpdateInstance(audio);
    EXPECT_NEAR(audio.instance->normalizedVolume(), c.normalized, 1e-3f);
    EXPECT_NEAR(audio.instance->normalizedPitch(), c.normalized, 1e-3f);
  }
  EXPECT_EQ(Live().size(), 1u) << "one squeak, kept";
}

}  // namespace
}  // namespace kestrune::testing
