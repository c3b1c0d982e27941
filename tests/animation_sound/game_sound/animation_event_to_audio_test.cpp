#include "animation_sound/game_sound/animation_event_to_audio.h"

#include <gmock/gmock.h>

#include "animation_sound/animation/animation_event_manager.h"
#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

class AnimationEventToAudioTest : public GameSoundFixture {
 protected:
  void SetUp() override {
    GameSoundFixture::SetUp();
    engine::GameObject& kid = Make("Kid");
    events = &kid.AddComponent<SpriteAnimationPlayerEvents>();
    audio = &kid.AddComponent<AnimationEventToAudio>();
    audio->animationEventName = "clap";
    audio->soundDefinition = Ref(Sound(1));
  }
  SpriteAnimationPlayerEvents* events = nullptr;
  AnimationEventToAudio* audio = nullptr;
};

// Each occurrence of the named event among the frame's events plays the sound once at the
// object; other events play nothing. The id is resolved from the name on first use.
TEST_F(AnimationEventToAudioTest, OneSoundPerOccurrenceOfTheEvent) {
  const int clap = AnimationEventManager::NameToGlobalEventId("clap");
  const int step = AnimationEventManager::NameToGlobalEventId("step");
  struct Case {
    std::vector<int> events;
    std::size_t sounds;
  } cases[] = {{{clap}, 1}, {{clap, step, clap}, 2}, {{step}, 0}, {{}, 0}};
  for (const Case& c : cases) {
    for (int id : c.events) events->Append(id);
    Frames(1);  // the events are cleared at the end of the frame
    EXPECT_EQ(audio->animationEventId, clap);
    const auto live = Live();
    EXPECT_EQ(live.size(), c.sounds) << ::testing::PrintToString(c.events);
    for (SoundInstance* s : live) {
      EXPECT_FALSE(s->followOwner);
      EXPECT_EQ(s->owner.get(), &audio->gameObject());
      SoundInstanceUtils::Destroy(*s);
    }
  }
}

}  // namespace
}  // namespace kestrune::testing
