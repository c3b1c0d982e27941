/*
 * Checks the sound files that ship with the program and the loaders that read such files. The
 * first test walks the asset folder and measures the decoded samples of the definitions it finds
 * there. The other two point the resource root at a temporary folder, write small definitions,
 * mixers and scales into it, and load them by bare file name. Files must therefore be written
 * after the root's folder exists and before the load that names them.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_scale.h"
#include "engine/core/files/resources.h"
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
    // The folder also holds the wave files, and mixer.json is a mixer rather than a definition, so
    // loading it as one would be wrong.
    if (entry.path().extension() != ".json" || file == "mixer.json") continue;
    ++definitions;
    // The root is not set in this test: it needs the current one to lead to the same folder that
    // is being walked.
    auto def = engine::Resources::Load<SoundDefinition>("sounds/" + file);
    // An assertion that ends the test, because clips[0] is read further down.
    ASSERT_FALSE(def->clips.empty()) << file;
    for (const auto& clip : def->clips) {
      EXPECT_EQ(clip->frequency(), 48000) << clip->name();
      EXPECT_GT(clip->length(), 0.05f) << clip->name();
      // The peak is taken as an int, where the size of -32768 fits as 32768. A sample at either
      // end of the 16-bit range thus fails the upper check, while the lower one needs a peak of at
      // least 1639.
      int peak = 0;
      for (std::int16_t v : clip->data()) peak = std::max(peak, std::abs(static_cast<int>(v)));
      EXPECT_GT(peak, 0.05 * 32767) << clip->name();
      EXPECT_LT(peak, 32767) << clip->name();
    }
    // The name of the first clip decides what is expected. The comparison works both ways: a loop
    // left unmarked fails, and so does a one-shot sound marked as a loop.
    const bool loopFile = def->clips[0]->name().find("loop") != std::string::npos ||
                          def->clips[0]->name().find("atmo") != std::string::npos;
    EXPECT_EQ(def->loop, loopFile) << file;
  }
  // Guards against a walk that finds too little: with no definitions in the folder the loop above
  // would check nothing and pass.
  EXPECT_GE(definitions, 8);
}

TEST_F(SoundAssetsTest, ScaleFindsTheFirstToneOfAPitch) {
  TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  std::filesystem::copy_file(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sounds" / "step_mid.wav", folder.path() / "s.wav");
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
  // load reads the file.
  std::ofstream(folder.path() / "a.json") << R"({"clips": ["s.wav"]})";
  std::ofstream(folder.path() / "b.json") << R"({"clips": ["s.wav"], "maxVolume": 0.5})";
  std::ofstream(folder.path() / "scale.json")
      << R"({"tones": [{"tonePitch": "C2", "sound": "a.json"}, {"tonePitch": "Fx3", "sound": "a.json"},
                       {"tonePitch": "C2", "sound": "b.json"}]})";
  auto scale = engine::Resources::Load<SoundScale>("scale.json");
  ASSERT_NE(scale->GetTone(TonePitch::C2), nullptr);
  // C2 is listed twice, with a.json first and b.json last; the name shows that the earlier tone
  // wins.
  EXPECT_EQ(scale->GetTone(TonePitch::C2)->sound->name, "a");
  // Comparing addresses shows that the result points into the scale's own list, so it must not
  // outlive the scale.
  EXPECT_EQ(scale->GetTone(TonePitch::Fx3), &scale->tones[1]);
  EXPECT_EQ(scale->GetTone(TonePitch::A3), nullptr);

  std::ofstream(folder.path() / "bad.json") << R"({"tones": [{"tonePitch": "H2", "sound": "a.json"}]})";
  try {
    engine::Resources::Load<SoundScale>("bad.json");
    // Reached only if the load accepts H2, which is not a pitch name; without it a missing error
    // would pass unnoticed.
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("bad.json tones[0]: 'tonePitch' must be one of"));
  }
}

// Sound definitions, mixers and scales as a hostile author writes them: each is refused naming
// the file and the field.
TEST_F(SoundAssetsTest, BadSoundFilesAreRefusedNamingFileAndField) {
  TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  std::filesystem::copy_file(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sounds" / "step_mid.wav", folder.path() / "s.wav");
  auto write = [&](const std::string& name, const std::string& text) {
    // Binary mode and writing a std::string put the bytes down unchanged, a NUL included, and
    // truncation removes what a longer earlier text left behind.
    std::ofstream(folder.path() / name, std::ios::binary | std::ios::trunc) << text;
  };
  // Helpers for the rows: mixer.json has no group called Music, and ok.json is a good definition
  // but no clip, so those rows fail for the reason they name.
  write("mixer.json", R"({"groups": [{"name": "Effects"}]})");
  write("ok.json", R"({"clips": ["s.wav"]})");
  enum Kind { Definition, Mixer, Scale };
  const struct {
    const char* name;
    Kind kind;
    // A std::string because the NUL row needs its length given: 13 characters of valid JSON plus
    // the zero byte make 14, and a plain C string would end before that byte.
    std::string file;
    std::string error;
  } rows[] = {
      {"typo", Definition, R"({"clips": ["s.wav"], "volumme": 0.5})", "x.json: field 'volumme': unknown key"},
      {"NUL byte", Definition, std::string("{\"clips\": []}\0", 14), "x.json: holds a NUL byte"},
      {"volume 1e6", Definition, R"({"maxVolume": 1e6})", "'maxVolume' must be a number from 0 to 1"},
      {"pitch -1e6", Definition, R"({"minPitch": -1e6})", "'minPitch' must be a number from"},
      {"denormal volume", Definition, R"({"minVolume": 1e-45})", "'minVolume' must be a number from"},
      {"min volume above max", Definition, R"({"minVolume": 0.8, "maxVolume": 0.3})",
       "'minVolume' 0.8 is above 'maxVolume' 0.3"},
      {"min pitch above max", Definition, R"({"minPitch": 2, "maxPitch": 1})", "'minPitch' 2 is above 'maxPitch' 1"},
      {"clip that is no sound", Definition, R"({"clips": ["ok.json"]})", "x.json clips[0]"},
      {"no such group", Definition, R"({"mixerGroup": {"mixer": "mixer.json", "group": "Music"}})", "mixerGroup"},
      {"mixer typo", Mixer, R"({"groups": [{"name": "A", "volumme": 2}]})", "x.json: field 'groups[0].volumme': unknown key"},
      {"mixer top typo", Mixer, R"({"groups": [], "snapshot": []})", "x.json: field 'snapshot': unknown key"},
      {"mixer gain 1e6", Mixer, R"({"groups": [{"name": "A", "volume": 1e6}]})", "is outside 0..4"},
      {"snapshot typo", Mixer, R"({"groups": [{"name": "A"}], "snapshots": [{"name": "s", "volumes": {}, "fade": 1}]})",
       "field 'snapshots[0].fade': unknown key"},
      {"snapshot named twice", Mixer,
       R"({"groups": [{"name": "A"}], "snapshots": [{"name": "s", "volumes": {}}, {"name": "s", "volumes": {}}]})",
       "the snapshot name 's' is used twice"},
      {"group without a name", Mixer, R"({"groups": [{"name": ""}]})", "expected an object with a \"name\""},
      {"scale typo", Scale, R"({"tones": [{"tonePitch": "C2", "sund": "ok.json"}]})", "field 'tones[0].sund': unknown key"},
      {"scale top typo", Scale, R"({"tones": [], "tone": []})", "field 'tone': unknown key"},
      {"scale without tones", Scale, R"({"tones": []})", "x.json: field 'tones': a scale needs at least one tone"},
  };
  for (const auto& row : rows) {
    // The rows reuse the name x.json, so the cache is emptied to keep a row from being answered
    // with something an earlier one loaded.
    engine::Resources::ClearCache();
    write("x.json", row.file);
    // This text stays if the load succeeds. It contains none of the expected errors, so the row
    // fails under its own name and the remaining rows still run.
    std::string error = "no error";
    try {
      // The file name says nothing about its type, so the row's kind picks the loader.
      if (row.kind == Definition) engine::Resources::Load<SoundDefinition>("x.json");
      if (row.kind == Mixer) engine::Resources::Load<engine::AudioMixer>("x.json");
      if (row.kind == Scale) engine::Resources::Load<SoundScale>("x.json");
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_THAT(error, ::testing::HasSubstr(row.error)) << row.name;
  }
}

}  // namespace
}  // namespace kestrune::testing
