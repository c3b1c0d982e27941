/*
 * Checks the reading of the build list, the JSON file that gives each scene its index. The fixture
 * makes a temporary asset folder with three empty scenes, and the tests write build.json into it
 * and load it. A good list reaches SceneManager ordered by index, while a bad one must throw and
 * leave the list set before it in place. The last test reads the list in the game's real asset
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/files/build_list.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

class BuildListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(folder.path());
    std::filesystem::create_directories(folder.path() / "scenes");
    // The scene files have to exist, because a list entry whose path has no file is refused.
    for (const char* name : {"scenes/boot.json", "scenes/a.json", "scenes/b.json"})
      std::ofstream(folder.path() / name) << R"({ "objects": [] })";
  }
  void TearDown() override {
    // The build list is static state, so it is emptied for the tests that follow.
    ResetEngine();
    SceneManager::SetBuildList({});
  }
  // Binary mode writes the bytes exactly as given, with no newline translation.
  void WriteList(const std::string& text) { std::ofstream(folder.path() / "build.json", std::ios::binary) << text; }

  kestrune::testing::TempFolder folder;
};

TEST_F(BuildListTest, ScenesTakeTheirAuthoredIndices) {
  WriteList(R"({ "scenes": [ { "index": 2, "path": "scenes/b.json" }, { "index": 0, "path": "scenes/boot.json" },
                               { "index": 1, "path": "scenes/./a.json" } ] })");
  BuildList::Load();
  // The entries are written in the order 2, 0, 1 and come out sorted, with "scenes/./a.json"
  // reduced to "scenes/a.json".
  EXPECT_EQ(SceneManager::buildList(), (std::vector<std::string>{"scenes/boot.json", "scenes/a.json", "scenes/b.json"}));
  EXPECT_EQ(SceneFile::Load("scenes/b.json").buildIndex(), 2);
}

TEST_F(BuildListTest, BadListsAreRefusedNamingFileEntryAndReason) {
  // A known list to start from, so that the loop can tell whether a refused file changed it.
  SceneManager::SetBuildList({"scenes/boot.json"});
  // A valid entry 0 to put before the faulty one, which is why most rows expect "entry 1": entries
  // count from 0.
  const std::string boot = R"({ "index": 0, "path": "scenes/boot.json" })";
  struct Case {
    std::string text, where, reason;
  };
  const Case cases[] = {
      {R"({ "scenes": [ )" + boot + R"(, { "index": 1, "path": "scenes/missing.json" } ] })", "entry 1", "no scene file 'scenes/missing.json'"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 0, "path": "scenes/a.json" } ] })", "entry 1", "build index 0 is used twice (entries 0 and 1)"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": -1, "path": "scenes/a.json" } ] })", "entry 1", "0 or more"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 2, "path": "scenes/a.json" } ] })", "entry 1", "leaves a gap"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 1.5, "path": "scenes/a.json" } ] })", "entry 1", "whole number"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 1, "path": "scenes/boot.json" } ] })", "entry 1", "listed twice"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 1, "path": "../boot.json" } ] })", "entry 1", "not inside the asset folder"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 1, "path": "/etc/passwd" } ] })", "entry 1", "not inside the asset folder"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 1, "path": "scenes/a.json\u0000x" } ] })", "entry 1", "NUL"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 1 } ] })", "entry 1: field 'path'", "missing"},
      {R"({ "scenes": [ )" + boot + R"(, { "index": 1, "path": "scenes/a.json", "name": "A" } ] })", "field 'name'", "no such field"},
      {R"({ "scenes": [ ] })", "build.json", "empty"},
      {R"({ "levels": [ ] })", "build.json", "unknown key 'levels'"},
      {R"([ "scenes/boot.json" ])", "build.json", "JSON object"},
      {std::string("{ \"scenes\": [ ") + boot + " ] }" + std::string(1, '\0'), "build.json", "NUL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteList(c.text);
    try {
      BuildList::Load();
      // Reached only when Load returns normally. It records the failure without leaving the loop,
      // so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const AssetFileError& e) {
      const std::string message = e.what();
      // With position 0, rfind can match only at the start, so the message has to begin with the
      // file's name.
      EXPECT_EQ(message.rfind("build.json", 0), 0u) << message;
      EXPECT_NE(message.find(c.where), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(SceneManager::buildList(), (std::vector<std::string>{"scenes/boot.json"}));  // kept
  }
  std::filesystem::remove(folder.path() / "build.json");
  // A missing file is an error too, not an empty list.
  EXPECT_THROW(BuildList::Load(), AssetFileError);
}

TEST_F(BuildListTest, TheGamesListIsValid) {
  Resources::SetRoot(KESTRUNE_ASSET_DIR);
  const std::vector<std::string> paths = BuildList::Read();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths[0], "scenes/game.json");
}

}  // namespace
}  // namespace kestrune::engine
