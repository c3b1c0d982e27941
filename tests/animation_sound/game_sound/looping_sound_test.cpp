#include "animation_sound/game_sound/looping_sound.h"

#include <gmock/gmock.h>

#include <set>

#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

class LoopingSoundTest : public GameSoundFixture {
 protected:
  LoopingSound& Loop(const char* name, std::shared_ptr<SoundDefinition> def = Sound(2, true)) {
    engine::GameObject& o = Make(name);
    o.transform().SetPosition({3, 1, 0});
    LoopingSound& loop = o.AddComponent<LoopingSound>();
    loop.sound = Ref(std::move(def));
    return loop;
  }
};

// The loop follows its object from a random point of its clip, at the sibling AudioVolume's
// volume or, without one, silent for its driver to raise; it keeps the same sound after that.
TEST_F(LoopingSoundTest, StartsFollowingAtItsVolumeAndKeepsItsSound) {
  LoopingSound& quiet = Loop("Quiet");
  LoopingSound& loud = Loop("Loud");
  loud.gameObject().AddComponent<AudioVolume>().volume = 0.7f;
  Frames(1);
  for (auto [loop, volume] : {std::pair{&quiet, 0.0f}, std::pair{&loud, 0.7f}}) {
    SoundInstance* s = loop->soundInstance.get();
    ASSERT_NE(s, nullptr) << loop->gameObject().name();
    EXPECT_TRUE(s->followOwner);
    EXPECT_EQ(s->owner.get(), &loop->gameObject());
    EXPECT_NEAR(s->normalizedVolume(), volume, 1e-5f);
    EXPECT_NEAR(s->normalizedPitch(), 1, 1e-5f);
  }
  EXPECT_NE(quiet.soundInstance->audioSource->time(), loud.soundInstance->audioSource->time());
  SoundInstance* held = loud.soundInstance.get();
  Frames(20);
  EXPECT_EQ(loud.soundInstance.get(), held);
  EXPECT_EQ(Live().size(), 2u);
}

// A play refused while audio is off is tried again every frame until one comes back.
TEST_F(LoopingSoundTest, RefusedPlayIsRetried) {
  manager->isAudioEnabled = false;
  LoopingSound& loop = Loop("Loop");
  Frames(3);
  EXPECT_FALSE(loop.soundInstance);
  manager->isAudioEnabled = true;
  Frames(1);
  EXPECT_TRUE(loop.soundInstance);
}

// A loop whose sound ended (stopped from outside, its object then taken by another sound, or
// a one-shot definition running out) holds nothing and starts a new sound of its own.
TEST_F(LoopingSoundTest, EndedOrReusedSoundIsReplaced) {
  LoopingSound& loop = Loop("Loop");
  Frames(1);
  SoundInstance* first = loop.soundInstance.get();
  ASSERT_NE(first, nullptr);
  SoundInstanceUtils::StopAndDestroy(*first, 0);
  SoundInstance* other = Other();
  ASSERT_EQ(other, first) << "the pool gives the returned object to the next sound";
  EXPECT_FALSE(loop.soundInstance);
  Frames(1);
  ASSERT_TRUE(loop.soundInstance);
  EXPECT_NE(loop.soundInstance.get(), other);
  EXPECT_EQ(other->owner.get(), managerObject);

  LoopingSound& shortLoop = Loop("Short", Sound(0.03f, false));
  std::set<std::uint32_t> plays;
  for (int frame = 0; frame < 12; ++frame) {
    Frames(1);
    if (SoundInstance* held = shortLoop.soundInstance.get()) plays.insert(held->playId);
  }
  EXPECT_GE(plays.size(), 2u);
}

}  // namespace
}  // namespace kestrune::testing
