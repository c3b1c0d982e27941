#include "animation_sound/game_sound/linear_sound.h"

#include <gmock/gmock.h>

#include "scenes/values/action_state.h"
#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

using State = LinearSound::State;

class LinearSoundTest : public GameSoundFixture {
 protected:
  LinearSound& Linear(float clipSeconds, bool withFinishedState) {
    engine::GameObject& o = Make("Narrator");
    if (withFinishedState) finished = &o.AddComponent<FinishedState>();
    LinearSound& sound = o.AddComponent<LinearSound>();
    sound.sound = Ref(Sound(clipSeconds));
    sound.volume = 0.6f;
    return sound;
  }
  FinishedState* finished = nullptr;
};

// Waiting plays the sound at once; it follows the object at the component's volume; once it
// has ended the sibling FinishedState is raised and the component stays Finished, also with
// no FinishedState and across a re-enable.
TEST_F(LinearSoundTest, PlaysOnceAndFinishesWhenItsSoundEnds) {
  for (bool withFinishedState : {true, false}) {
    SCOPED_TRACE(withFinishedState ? "with FinishedState" : "without FinishedState");
    LinearSound& sound = Linear(0.1f, withFinishedState);
    Frames(1);
    EXPECT_EQ(sound.state, State::Playing);
    SoundInstance* s = sound.soundInstance.get();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->followOwner);
    EXPECT_NEAR(s->normalizedVolume(), 0.6f, 1e-5f);
    Frames(5);
    EXPECT_EQ(sound.state, State::Playing);
    if (finished) {
      EXPECT_FALSE(finished->isFinished);
    }
    Frames(10);
    EXPECT_EQ(sound.state, State::Finished);
    EXPECT_FALSE(sound.soundInstance);
    if (finished) {
      EXPECT_TRUE(finished->isFinished);
    }
    sound.SetEnabled(false);
    sound.SetEnabled(true);
    Frames(3);
    EXPECT_EQ(sound.state, State::Finished);
    EXPECT_TRUE(Live().empty());
    finished = nullptr;
  }
}

// A refused play leaves it Waiting, and it starts as soon as a play is accepted.
TEST_F(LinearSoundTest, RefusedPlayStaysWaiting) {
  manager->isAudioEnabled = false;
  LinearSound& sound = Linear(0.1f, true);
  Frames(3);
  EXPECT_EQ(sound.state, State::Waiting);
  EXPECT_FALSE(finished->isFinished);
  manager->isAudioEnabled = true;
  Frames(1);
  EXPECT_EQ(sound.state, State::Playing);
}

// The sound may outlive its component: its end then touches nothing of the component.
TEST_F(LinearSoundTest, SoundEndingAfterItsComponentIsGoneIsHarmless) {
  LinearSound& gone = Linear(1, false);
  Frames(1);
  SoundInstance* orphan = gone.soundInstance.get();
  ASSERT_NE(orphan, nullptr);
  orphan->destroyWhenOwnerInactiveOrDestroyed = false;
  engine::DestroyImmediate(gone);
  SoundInstanceUtils::Destroy(*orphan);  // must not reach the destroyed component
  EXPECT_FALSE(orphan->isAlive());
}

}  // namespace
}  // namespace kestrune::testing
