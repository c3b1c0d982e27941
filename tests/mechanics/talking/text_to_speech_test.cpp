#include "mechanics/talking/text_to_speech.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/platform/log.h"
#include "mechanics/character_parts/voices.h"
#include "mechanics/talking/tts_util.h"
#include "presentation/localization/localization_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

// A mono 16-bit WAV file of silence.
void WriteWav(const std::filesystem::path& file, int sampleRate, int frames) {
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  const std::uint32_t bytes = static_cast<std::uint32_t>(frames) * 2;
  o.write("RIFF", 4);
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, static_cast<std::uint32_t>(sampleRate));
  u32(o, static_cast<std::uint32_t>(sampleRate) * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  const std::vector<char> silence(bytes, 0);
  o.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class TextToSpeechTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directories(folder.path() / "speech" / "en");
    engine::Resources::SetRoot(folder.path());
    host = &Make("Speech").AddComponent<TextToSpeech>();
  }
  // Frames until the line has ended (at most 10 s).
  int FramesToFinish(const std::string& text, const std::string& voice = "kid") {
    bool done = false;
    handle = TextToSpeech::Say(*host, text, voice, nullptr, nullptr, 0, 0.1f, [&] { done = true; });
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
  WriteWav(folder.path() / "speech/en/kid-Hi-.wav", 8000, 4000);  // 0.5 s; no audio root in this scene
  const int frames = FramesToFinish("Hi!");
  // 0.5 s + 0.1 s: 36 frames, and each wait may end in the frame after its time.
  EXPECT_GE(frames, 36);
  EXPECT_LE(frames, 38);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Say:"));
}

// The host remembers each voice's clip of a text: a repeated line still plays its clip, and
// another voice's line of the same text finds its own (here none).
TEST_F(TextToSpeechTest, RepeatedLinesKeepTheClipOfTheirVoice) {
  WriteWav(folder.path() / "speech/en/kid-Hi-.wav", 8000, 4000);  // 0.5 s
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
    const int frames = FramesToFinish(line.text, line.voice);
    EXPECT_GE(frames, line.minFrames) << line.voice << " " << line.text;
    EXPECT_LE(frames, line.maxFrames) << line.voice << " " << line.text;
  }
}

TEST_F(TextToSpeechTest, AClipThatIsNoSoundIsAnErrorAndTheLineIsTimedByItsText) {
  std::ofstream(folder.path() / "speech/en/kid-Hi-.ogg") << "not a sound";
  const int frames = FramesToFinish("Hi!");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "speech/en/kid-Hi-.ogg"));
  EXPECT_GE(frames, 54);  // 3 / 5 + 0.2 + 0.1 s
  EXPECT_LE(frames, 56);
}

TEST_F(TextToSpeechTest, AStoppedLineCallsNothing) {
  bool done = false;
  handle = TextToSpeech::Say(*host, "Hi!", "kid", nullptr, nullptr, 0, 0.1f, [&] { done = true; });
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
