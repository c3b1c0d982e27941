#include "animation_sound/game_sound/play_sound_once_after_enable.h"

#include <gmock/gmock.h>

#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

class PlaySoundOnceAfterEnableTest : public GameSoundFixture {
 protected:
  PlaySoundOnceAfterEnable& Once() {
    engine::GameObject& o = Make("Door");
    PlaySoundOnceAfterEnable& once = o.AddComponent<PlaySoundOnceAfterEnable>();
    once.soundDefinition = Ref(Sound(1));
    return once;
  }
};

// The first enable of its life plays nothing; every later enable, of the component or of its
// object, plays the sound once as it happens (a tap that switches it off and on is heard in its
// frame), and nothing plays while it is disabled.
TEST_F(PlaySoundOnceAfterEnableTest, PlaysOnceAfterEveryReEnableButNotTheFirst) {
  PlaySoundOnceAfterEnable& once = Once();
  Frames(3);
  EXPECT_TRUE(Live().empty());

  once.SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(Live().empty());
  once.SetEnabled(true);
  EXPECT_EQ(Live().size(), 1u) << "not played as it is enabled again";
  Frames(3);
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_FALSE(Live()[0]->followOwner);
  EXPECT_NEAR(Live()[0]->normalizedVolume(), 1, 1e-5f);

  once.gameObject().SetActive(false);
  once.gameObject().SetActive(true);
  EXPECT_EQ(Live().size(), 2u);
  Frames(1);
  EXPECT_EQ(Live().size(), 2u) << "played again at the next update";
}

// The sound outlives its object going inactive right after it started.
TEST_F(PlaySoundOnceAfterEnableTest, SoundOutlivesItsObject) {
  PlaySoundOnceAfterEnable& once = Once();
  once.SetEnabled(false);
  once.SetEnabled(true);
  Frames(1);
  ASSERT_EQ(Live().size(), 1u);
  once.gameObject().SetActive(false);
  Frames(5);
  EXPECT_EQ(Live().size(), 1u);
}

}  // namespace
}  // namespace kestrune::testing
