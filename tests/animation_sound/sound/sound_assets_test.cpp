#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_scale.h"
#include "engine/core/resources.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

class SoundAssetsTest : public EngineFixture {};

// Every generated clip is heard (not silent), doesn't clip, and loops are marked as loops.
TEST_F(SoundAssetsTest, EveryDefinitionLoadsWithAudibleClips) {
  int definitions = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sounds")) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".json" || file == "mixer.json") continue;
    ++definitions;
    auto def = engine::Resources::Load<SoundDefinition>("sounds/" + file);
    ASSERT_FALSE(def->clips.empty()) << file;
    for (const auto& clip : def->clips) {
      EXPECT_EQ(clip->frequency(), 48000) << clip->name();
      EXPECT_GT(clip->length(), 0.05f) << clip->name();
      int peak = 0;
      for (std::int16_t v : clip->data()) peak = std::max(peak, std::abs(static_cast<int>(v)));
      EXPECT_GT(peak, 0.05 * 32767) << clip->name();
      EXPECT_LT(peak, 32767) << clip->name();
    }
    const bool loopFile = def->clips[0]->name().find("loop") != std::string::npos ||
                          def->clips[0]->name().find("atmo") != std::string::npos;
    EXPECT_EQ(def->loop, loopFile) << file;
  }
  EXPECT_GE(definitions, 8);
}

TEST_F(SoundAssetsTest, ScaleFindsTheFirstToneOfAPitch) {
  TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  std::filesystem::copy_file(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sounds" / "step_mid.wav", folder.path() / "s.wav");
  std::ofstream(folder.path() / "a.json") << R"({"clips": ["s.wav"]})";
  std::ofstream(folder.path() / "b.json") << R"({"clips": ["s.wav"], "maxVolume": 0.5})";
  std::ofstream(folder.path() / "scale.json")
      << R"({"tones": [{"tonePitch": "C2", "sound": "a.json"}, {"tonePitch": "Fx3", "sound": "a.json"},
                       {"tonePitch": "C2", "sound": "b.json"}]})";
  auto scale = engine::Resources::Load<SoundScale>("scale.json");
  ASSERT_NE(scale->GetTone(TonePitch::C2), nullptr);
  EXPECT_EQ(scale->GetTone(TonePitch::C2)->sound->name, "a");
  EXPECT_EQ(scale->GetTone(TonePitch::Fx3), &scale->tones[1]);
  EXPECT_EQ(scale->GetTone(TonePitch::A3), nullptr);

  std::ofstream(folder.path() / "bad.json") << R"({"tones": [{"tonePitch": "H2", "sound": "a.json"}]})";
  try {
    engine::Resources::Load<SoundScale>("bad.json");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("bad.json tones[0]: 'tonePitch' must be one of"));
  }
}

}  // namespace
}  // namespace kestrune::testing
