/*
 * Checks how a tune steps through its tones and how tune files are validated on loading. One test
 * advances a default state and reads the pitch after each step. The other writes JSON into a
 * temporary resource root, loads it by relative name and matches the exception text.
 */
#include "mechanics/interactions/singing/sing_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/files/resources.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using SingSequenceTest = testing::EngineFixture;

TEST_F(SingSequenceTest, NextWrapsAndTheFirstToneSungIsTheSecond) {
  SingSequenceState& state = Make("Scheme").AddComponent<SingSequenceState>();
  std::string sung;
  for (int i = 0; i < 5; ++i) {
    // Advancing comes before reading, so the starting tone A1 is heard fourth and the fifth step
    // wraps to C2 again.
    SingSequenceUtils::Next(state);
    sung += std::string(engine::EnumName(SingSequenceUtils::GetCurrentTonePitch(state))) + " ";
  }
  EXPECT_EQ(sung, "C2 E2 Fx2 A1 C2 ");
}

// A tune as a hostile author writes it: each is refused naming the file and the field.
TEST_F(SingSequenceTest, BadTunesAreRefusedNamingFileAndField) {
  testing::TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  std::string huge = R"({"tones": [)";
  for (int i = 0; i < 1'000'000; ++i) huge += i ? ",\"C2\"" : "\"C2\"";
  huge += "]}";
  const struct {
    std::string file, error;
  } rows[] = {
      {R"({"tones": []})", "x.json: field 'tones': a tune has 1 to 1000 tones, not 0"},
      {huge, "x.json: field 'tones': a tune has 1 to 1000 tones, not 1000000"},
      {R"({"tones": ["C2", "H2"]})", "x.json: field 'tones[1]': must be one of"},
      {R"({"tones": ["C2"], "tempo": 2})", "field 'tempo': unknown key"},
  };
  for (const auto& row : rows) {
    // Rows share the name x.json, so a cached load must not answer for new contents.
    engine::Resources::ClearCache();
    // The temporary stream closes with this statement, flushing the text before Load reads it.
    std::ofstream(folder.path() / "x.json", std::ios::trunc) << row.file;
    // Survives when Load throws nothing, so an accepted bad tune fails the match below.
    std::string error = "no error";
    try {
      engine::Resources::Load<SingSequence>("x.json");
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_THAT(error, ::testing::HasSubstr(row.error));
  }
  std::ofstream(folder.path() / "ok.json", std::ios::trunc) << R"({"tones": ["E2", "A2"]})";
  SingSequenceState& state = Make("Singer").AddComponent<SingSequenceState>();
  state.sequence = engine::Resources::Load<SingSequence>("ok.json");
  SingSequenceUtils::Next(state);
  EXPECT_EQ(SingSequenceUtils::GetCurrentTonePitch(state), TonePitch::A2);
}

}  // namespace
}  // namespace kestrune
