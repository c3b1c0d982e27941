/*
 * Checks the loading of voice lists from JSON: which lists are accepted, and that a refusal names
 * the file and the field at fault. Most inputs are written to a temporary folder that then serves
 * as the resource root, so they take the same loading path as the game's own list.
 */
#include "mechanics/character_parts/voices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/files/resources.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

class VoicesTest : public testing::EngineFixture {
 protected:
  // Moves the resource root to the temporary folder, so a test that needs the game's own files
  // must load them without calling this first.
  std::shared_ptr<Voices> Load(const std::string& text) {
    std::ofstream(folder.path() / "voices.json") << text;
    engine::Resources::SetRoot(folder.path());
    return Voices::LoadAsset("voices.json");
  }
  testing::TempFolder folder;
};

TEST_F(VoicesTest, TheGamesVoiceListHasAtLeastThreeVoices) {
  const auto voices = Voices::LoadAsset("voices/kids.json");
  ASSERT_GE(voices->voices.size(), 3u);
  // The shipped names are held to the name rule directly, so a failure prints the voice concerned.
  for (const auto& v : voices->voices) EXPECT_TRUE(Voices::IsVoiceName(v.name)) << v.name;
}

TEST_F(VoicesTest, BadListsAreRefusedNamingTheField) {
  // Each row pairs a list with a piece of the expected message. Entries are counted from 0, so the
  // bad second name is reported as voices[1].name.
  const std::vector<testing::Refusal<>> rows{
      {R"({"voices": [{"name": ""}]})", "voices[0].name"},
      {R"({"voices": [{"name": "kid"}, {"name": "../up"}]})", "voices[1].name"},
      {R"({"voices": [{"name": "a b"}]})", "not a voice name"},
      {R"({"voices": [{"name": ")" + std::string(65, 'a') + R"("}]})", "not a voice name", "65 characters"},
      {R"({"voices": {"name": "kid"}})", "voices"},
      {R"({})", "voices"},
      {R"({"voices": [], "extra": 1})", "extra"},
      {R"({"voices": [{"name": 3}]})", "name"},
  };
  testing::ExpectRefusals(rows, [&](const std::string& text) { Load(text); },
                          [](const auto&, const std::string& message) {
                            if (!message.empty()) {
                              EXPECT_NE(message.find("voices.json"), std::string::npos) << message;
                            }
                          });
}

// The voices key is required, but it may hold no entries.
TEST_F(VoicesTest, AnEmptyListLoads) { EXPECT_TRUE(Load(R"({"voices": []})")->voices.empty()); }

}  // namespace
}  // namespace kestrune
