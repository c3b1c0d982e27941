/*
 * Renders short stretches of sound from audio sources and measures the captured mix, so that
 * level, pan, delay, looping and seeking are judged by what is heard as well as by what the source
 * reports. A typical test makes a source, sets its fields, plays it, renders, and then compares
 * the level in a time window, often as a ratio to a reference source. The voice tests read the
 * device's counters instead, and the last test opens and closes the device itself without a
 * fixture.
 */
#include "engine/audio/audio_source.h"

#include <gmock/gmock.h>

#include <limits>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/log.h"
#include "tests/engine/audio/audio_fixture.h"

namespace kestrune::testing {
namespace {

using engine::AudioDevice;
using engine::AudioSource;

class AudioSourceTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Make("Listener").AddComponent<engine::AudioListener>();
  }
  // The level of a plain stereo source at full volume, the yardstick of level tests.
  float FullLevel() {
    AudioSource& s = MakeSource("Reference");
    s.Play();
    Render(0.2f);
    const float level = Level(0.05f, 0.2f);
    // Stopped and cleared so that the reference neither sounds in nor adds samples to the caller's
    // own measurement.
    s.Stop();
    mix.clear();
    return level;
  }
};

TEST_F(AudioSourceTest, LevelFollowsVolumeAndGroupGains) {
  const float full = FullLevel();
  // The ratios below divide by this level, so a silent reference has to end the test here.
  ASSERT_GT(full, 0.1f);
  engine::AudioMixer mixer;
  auto& master = mixer.AddGroup("Master");
  auto& effects = mixer.AddGroup("Effects", &master);
  struct Case {
    // The expected level is the product of the three gains, for example 1 * 0.5 * 0.5 = 0.25.
    float volume, master, effects, expected;
  } cases[] = {{1, 1, 1, 1}, {0.5f, 1, 1, 0.5f}, {1, 0.5f, 1, 0.5f}, {1, 0.5f, 0.5f, 0.25f}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    master.volume = c.master;
    effects.volume = c.effects;
    AudioSource& s = MakeSource("Sound");
    s.volume = c.volume;
    s.outputAudioMixerGroup = &effects;
    // Time windows count from the last clear, so 0.05 to 0.2 s covers this case alone and not the
    // samples of earlier ones.
    mix.clear();
    s.Play();
    Render(0.2f);
    EXPECT_NEAR(Level(0.05f, 0.2f) / full, c.expected, 0.02f) << c.volume << " " << c.master << " " << c.effects;
    s.Stop();
  }
}

TEST_F(AudioSourceTest, PanFollowsPositionAndBlend) {
  struct Case {
    float x, blend;
    // The first and last rows share x = 8: at blend 1 the right side must be louder, at blend 0
    // the position must not matter.
    int louder;  // -1 left, 0 even, 1 right
  } cases[] = {{8, 1, 1}, {-8, 1, -1}, {0, 1, 0}, {8, 0, 0}};
  for (const Case& c : cases) {
    AudioSource& s = MakeSource("Sound", {c.x, 0, 5});
    s.spatialBlend = c.blend;
    s.minDistance = 100;  // no roll-off within
    s.maxDistance = 200;
    mix.clear();
    s.Play();
    Render(0.1f);
    const float left = Rms(0, 0.02f, 0.1f), right = Rms(1, 0.02f, 0.1f);
    ASSERT_GT(left + right, 0.05f);
    if (c.louder == 0) {
      EXPECT_NEAR(left / right, 1, 0.02f) << c.x << " " << c.blend;
    }
    if (c.louder > 0) {
      EXPECT_GT(right, 2 * left) << c.x;
    }
    if (c.louder < 0) {
      EXPECT_GT(left, 2 * right) << c.x;
    }
    s.Stop();
  }
}

TEST_F(AudioSourceTest, LinearRolloffBetweenMinAndMaxDistance) {
  const float full = FullLevel();
  struct Case {
    // At full blend the gain is 1 - (distance - 10) / (50 - 10), held within 0..1, so 30 gives 0.5
    // and 80 gives 0. The blend mixes that with the unattenuated level: at 0.5, distance 30 gives
    // 0.5 * 1 + 0.5 * 0.5 = 0.75.
    float distance, blend, expected;
  } cases[] = {{5, 1, 1}, {10, 1, 1}, {30, 1, 0.5f}, {50, 1, 0}, {80, 1, 0}, {30, 0.5f, 0.75f}, {80, 0, 1}};
  for (const Case& c : cases) {
    AudioSource& s = MakeSource("Sound", {0, 0, c.distance});  // straight ahead: centred
    s.spatialBlend = c.blend;
    s.minDistance = 10;
    s.maxDistance = 50;
    mix.clear();
    s.Play();
    Render(0.2f);
    EXPECT_NEAR(Level(0.05f, 0.2f) / full, c.expected, 0.03f) << c.distance << " " << c.blend;
    s.Stop();
  }
}

TEST_F(AudioSourceTest, DelayedStartIsSilentThenSoundsAndCountsAsPlaying) {
  AudioSource& s = MakeSource("Sound");
  s.PlayDelayed(0.1f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(s.isWaiting());
  Render(0.3f);
  // The tolerance lets the start fall one step away from the time asked for, plus a millisecond.
  EXPECT_NEAR(Onset(), 0.1f, kStep + 0.001f);
  EXPECT_LT(Level(0, 0.09f), 0.001f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(s.isWaiting());
}

TEST_F(AudioSourceTest, OneShotEndsAndGivesBackItsVoice) {
  AudioSource& s = MakeSource("Sound");
  s.clip = Tone(0.05f);
  s.Play();
  EXPECT_EQ(AudioDevice::voicesInUse(), 1);
  Render(0.2f);
  EXPECT_FALSE(s.isPlaying());
  // No Stop is called: reaching the end of the clip alone must release the voice and lower the
  // playing count.
  EXPECT_EQ(AudioDevice::voicesInUse(), 0);
  EXPECT_EQ(AudioSource::playingCount(), 0);
  EXPECT_LT(Level(0.1f, 0.2f), 0.001f);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlaying) {
  AudioSource& s = MakeSource("Sound");
  s.clip = Tone(0.05f);
  s.loop = true;
  s.Play();
  Render(0.3f);
  EXPECT_TRUE(s.isPlaying());
  // The window opens four clip lengths in, so only repeats can be heard there.
  EXPECT_GT(Level(0.2f, 0.3f), 0.1f);
}

TEST_F(AudioSourceTest, TimeAtOrPastClipLengthIsClampedBelowIt) {
  AudioSource& s = MakeSource("Sound");
  const float length = s.clip->length();
  // Each request, infinity included, must land within the last millisecond of the clip yet
  // strictly below its length.
  for (float asked : {length, length + 1, std::numeric_limits<float>::infinity()}) {
    s.SetTime(asked);
    EXPECT_LT(s.time(), length) << asked;
    EXPECT_GT(s.time(), length - 0.001f) << asked;
  }
  s.SetTime(-1);
  EXPECT_EQ(s.time(), 0);
}

// A playback offset set on a stopped source starts it part-way; setting one while it plays
// jumps there. A stop, or the clip's own end, rewinds to 0, so the next play is whole again.
TEST_F(AudioSourceTest, PlaybackOffsetStartsPartWayAndStopRewinds) {
  AudioSource& s = MakeSource("Sound");
  s.clip = Tone(0.2f);
  s.SetTime(0.15f);
  s.Play();
  Render(0.1f);
  EXPECT_GT(Level(0.005f, 0.04f), 0.1f);
  EXPECT_LT(Level(0.07f, 0.1f), 0.001f) << "the rest of the clip after the offset is 0.05 s";
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);

  mix.clear();
  s.Play();
  Render(0.1f);
  // The position moves to 0.18 s after 0.1 s of play, so the sound ends near 0.12 s of the mix and
  // the window from 0.13 s must be silent.
  s.SetTime(0.18f);
  Render(0.1f);
  EXPECT_GT(Level(0.0f, 0.1f), 0.1f);
  EXPECT_LT(Level(0.13f, 0.2f), 0.001f) << "the jump leaves 0.02 s to play";

  // Stopped half-way, or played again while playing: the next sound starts from 0.
  for (bool stopFirst : {true, false}) {
    mix.clear();
    s.Play();
    Render(0.1f);
    if (stopFirst) s.Stop();
    // The time is 0 right after a stop, but not in the second round, where the source is still
    // playing.
    EXPECT_EQ(s.time() == 0, stopFirst);
    s.Play();
    Render(0.25f);
    // The second play begins at 0.1 s of the mix. From the clip's start it sounds until 0.3 s;
    // carried on from the old position it would end at 0.2 s, before this window.
    EXPECT_GT(Level(0.22f, 0.28f), 0.1f) << (stopFirst ? "after a stop" : "played again");
  }
}

// A pitch that follows the game's time scale down to 0 (or below) plays very slowly instead
// of reaching the library as an invalid rate; a NaN pitch plays at the normal rate.
TEST_F(AudioSourceTest, PitchAtOrBelowZeroIsKeptAboveZero) {
  struct Case {
    // At the normal rate about 0.1 s is played, hence 0.08 to 0.12 for NaN. Zero and negative
    // pitches must still move, but by less than 5 ms.
    float pitch, minTime, maxTime;  // clip seconds played in 0.1 s
  } cases[] = {{0, 1e-4f, 0.005f}, {-2, 1e-4f, 0.005f}, {std::numeric_limits<float>::quiet_NaN(), 0.08f, 0.12f}};
  for (const Case& c : cases) {
    AudioSource& s = MakeSource("Sound");
    s.loop = true;
    s.pitch = c.pitch;
    s.Play();
    Render(0.1f);
    EXPECT_TRUE(s.isPlaying()) << c.pitch;
    EXPECT_GT(s.time(), c.minTime) << c.pitch;
    EXPECT_LT(s.time(), c.maxTime) << c.pitch;
    s.Stop();
  }
}

TEST_F(AudioSourceTest, DestroyedSourceGivesBackItsVoice) {
  AudioSource& s = MakeSource("Sound");
  s.Play();
  // The source is gone after this call, so only the static counters may be read below, not `s`.
  engine::DestroyImmediate(s.gameObject());
  EXPECT_EQ(AudioDevice::voicesInUse(), 0);
  EXPECT_EQ(AudioSource::playingCount(), 0);
}

class AudioVoiceTest : public AudioFixture {
 protected:
  void SetUp() override {
    // Has to be set before the base SetUp, so that the device is opened with four voices.
    maxVoices = 4;
    AudioFixture::SetUp();
  }
};

TEST_F(AudioVoiceTest, MoreSoundsThanVoicesAllPlayAndImportantOnesAreHeard) {
  ASSERT_EQ(AudioDevice::voiceCount(), 4);
  std::vector<AudioSource*> sources;
  // A lower number is more important. The four 200s fill the device, 10 and 20 each take a voice
  // from one of them, and 250 gets none; all seven still count as playing.
  for (int priority : {200, 200, 200, 200, 10, 250, 20}) {
    AudioSource& s = MakeSource("Sound");
    s.priority = priority;
    s.loop = true;
    s.Play();
    sources.push_back(&s);
  }
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(AudioDevice::voicesInUse(), 4);
  EXPECT_TRUE(sources[4]->hasVoice());   // took a voice from a 200
  EXPECT_FALSE(sources[5]->hasVoice());  // less important than every holder
  EXPECT_TRUE(sources[6]->hasVoice());
  // A voice given back goes to a waiting sound at the next update.
  sources[4]->Stop();
  Render(kStep);
  EXPECT_EQ(AudioDevice::voicesInUse(), 4);
}

TEST(AudioDeviceSilent, NullDriverRunsSilentlyWithAtMostOneWarning) {
  // Closes a device left open earlier, so that the next EnsureOpen really opens one while the log
  // is captured.
  engine::AudioDevice::Close();
  engine::LogCapture log;
  engine::AudioDevice::EnsureOpen();  // the tests run with ALSOFT_DRIVERS=null
  engine::AudioDevice::Close();
  engine::AudioDevice::EnsureOpen();
  EXPECT_EQ(engine::AudioDevice::mode(), engine::AudioDevice::Mode::Silent);
  int warnings = 0;
  for (const auto& line : log.lines()) warnings += line.level == engine::LogLevel::Warning;
  // The device is opened twice, so a warning repeated on each opening would fail here.
  EXPECT_LE(warnings, 1);
  engine::AudioDevice::Close();
}

}  // namespace
}  // namespace kestrune::testing
