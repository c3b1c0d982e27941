#include "mechanics/talking/text_to_speech.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/files/resources.h"
#include "engine/platform/log.h"
#include "mechanics/character_parts/voices.h"
#include "mechanics/talking/tts_util.h"
#include "presentation/localization/localization_data.h"
#include "tests/mechanics/talking/silent_wav.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using testing::WriteSilentWav;

class TextToSpeechTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directories(folder.path() / "speech" / "en");
    engine::Resources::SetRoot(folder.path());
    host = &Make("Speech").AddComponent<TextToSpeech>();
  }
  // Frames until the line has ended (at most 10 s).
  int FramesToFinish(const SpokenLine& line, const std::string& voice = "kid") {
    bool done = false;
    handle = TextToSpeech::Say(*host, line, voice, nullptr, nullptr, 0, 0.1f, [&] { done = true; });
    int frames = 0;
    while (!done && frames < 600) {
      RunFrames(1);
      ++frames;
    }
    return frames;
  }

  testing::TempFolder folder;
  TextToSpeech* host = nullptr;
  engine::SequenceHandle handle;
  engine::LogCapture log;
};

TEST_F(TextToSpeechTest, AClipThatGetsNoSoundStillTakesItsLength) {
  WriteSilentWav(folder.path() / "speech/en/kid-Hi-.wav", 8000, 4000);  // 0.5 s; no audio root in this scene
  const int frames = FramesToFinish({"Hi!"});
  // 0.5 s + 0.1 s: 36 frames, and each wait may end in the frame after its time.
  EXPECT_GE(frames, 36);
  EXPECT_LE(frames, 38);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Say:"));
}

// The host remembers each voice's clip of a text: a repeated line still plays its clip, and
// another voice's line of the same text finds its own (here none).
TEST_F(TextToSpeechTest, RepeatedLinesKeepTheClipOfTheirVoice) {
  WriteSilentWav(folder.path() / "speech/en/kid-Hi-.wav", 8000, 4000);  // 0.5 s
  struct Line {
    const char* voice;
    const char* text;
    int minFrames, maxFrames;
  };
  const Line lines[] = {{"kid", "Hi!", 36, 38},   // 0.5 s clip + 0.1 s
                        {"kid", "Hi!", 36, 38},   // remembered
                        {"girl", "Hi!", 54, 56},  // no clip: 3 / 5 + 0.2 + 0.1 s
                        {"kid", "Hi", 42, 44},    // another text, no clip: 2 / 5 + 0.2 + 0.1 s
                        {"kid", "Hi!", 36, 38}};
  for (const Line& line : lines) {
    const int frames = FramesToFinish({line.text}, line.voice);
    EXPECT_GE(frames, line.minFrames) << line.voice << " " << line.text;
    EXPECT_LE(frames, line.maxFrames) << line.voice << " " << line.text;
  }
}

// A line is heard in its own language's clip, else in the English text's clip; with neither it
// is logged and timed by its own text.
TEST_F(TextToSpeechTest, ALineTakesTheClipOfItsLanguageElseTheEnglishOne) {
  WriteSilentWav(folder.path() / "speech/de/kid-Hallo-.wav", 8000, 4000);  // 0.5 s
  WriteSilentWav(folder.path() / "speech/en/kid-Hello-.wav", 8000, 8000);  // 1 s
  struct Line {
    SpokenLine line;
    int minFrames, maxFrames;
    const char* logged;  // the "Say:" line, or none
  } lines[] = {
      {{"Hallo!", "de", "Hello!"}, 36, 38, nullptr},   // 0.5 s + 0.1 s
      {{"Salut !", "fr", "Hello!"}, 66, 68, nullptr},  // no French clip: the English one, 1 s + 0.1 s
      {{"Hello!", "en", ""}, 66, 68, nullptr},
      {{"Hallo!", "en", ""}, 90, 92, "Say: Hallo!"},  // English has no such clip: 6 / 5 + 0.2 + 0.1 s
      {{"Hej!", "sv", "Hi!"}, 66, 68, "Say: Hej!"},   // neither: 4 / 5 + 0.2 + 0.1 s
      {{"Hallo!", "de", "Hello!"}, 36, 38, nullptr},  // remembered per language
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.line.language + " " + l.line.text);
    log.Clear();
    const int frames = FramesToFinish(l.line);
    EXPECT_GE(frames, l.minFrames);
    EXPECT_LE(frames, l.maxFrames);
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, l.logged ? l.logged : "Say:"), l.logged != nullptr);
  }
}

TEST_F(TextToSpeechTest, AClipThatIsNoSoundIsAnErrorAndTheLineIsTimedByItsText) {
  std::ofstream(folder.path() / "speech/en/kid-Hi-.ogg") << "not a sound";
  const int frames = FramesToFinish({"Hi!"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "speech/en/kid-Hi-.ogg"));
  EXPECT_GE(frames, 54);  // 3 / 5 + 0.2 + 0.1 s
  EXPECT_LE(frames, 56);
}

TEST_F(TextToSpeechTest, AStoppedLineCallsNothing) {
  bool done = false;
  handle = TextToSpeech::Say(*host, {"Hi!"}, "kid", nullptr, nullptr, 0, 0.1f, [&] { done = true; });
  RunFrames(5);
  TextToSpeech::StopSay(handle);
  RunFrames(120);
  EXPECT_FALSE(done);
  EXPECT_TRUE(handle.done());
}

// The shipped content: every talk key of every language table, in every voice, has a clip.
TEST(SpeechClips, EveryTalkKeyHasAClipInEveryVoiceAndLanguage) {
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  const auto voices = Voices::LoadAsset("voices/kids.json");
  const auto data = LocalizationData::LoadAsset("localization/localization.json");
  ASSERT_GE(data->languages().size(), 1u);
  int talkKeys = 0;
  for (const auto& [language, table] : data->languages()) {
    for (const auto& [key, text] : table->items()) {
      if (key.rfind("talk_", 0) != 0) continue;
      ++talkKeys;
      for (const auto& voice : voices->voices) {
        const std::string path = TTSUtil::GetResourcePath(text, voice.name, language) + ".ogg";
        EXPECT_TRUE(engine::Resources::Exists(path)) << path;
      }
    }
  }
  EXPECT_GT(talkKeys, 0);
  const std::string hello = TTSUtil::GetResourcePath("Hello!", voices->voices[0].name, "en") + ".ogg";
  EXPECT_GT(engine::Resources::Load<engine::AudioClip>(hello)->length(), 0.2f);
}

}  // namespace
}  // namespace kestrune
