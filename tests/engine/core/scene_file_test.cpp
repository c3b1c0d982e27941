/*
 * Loads scene files through the real asset path and checks both outcomes. One test reads a good
 * file from the test data and compares the objects, fields and references with fixed values. The
 * other writes broken JSON into a temporary folder, and expects an AssetFileError whose text names
 * the place, with no scene or object left over. The type registry, asset root and build list are
 * shared by the whole program, so the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "tests/engine/core/test_types.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

using testing::Everything;
using testing::MoreThanEverything;

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterTestTypes();
    Resources::SetRoot(KESTRUNE_TEST_DATA_DIR);
    // The position in this list is the build index: everything.json comes second, so the test
    // below expects 1.
    SceneManager::SetBuildList({"scenes/other.json", "scenes/everything.json"});
  }
  void TearDown() override {
    SceneManager::UnloadAll();
    SceneManager::SetBuildList({});
    Resources::ClearCache();
    // Comes last so that it also covers objects that unloading the scenes and clearing the cache
    // have put there.
    FreeGraveyard();
  }
};

TEST_F(SceneFileTest, LoadsObjectsFieldsAndReferences) {
  Scene& scene = SceneFile::Load("scenes/everything.json");
  EXPECT_EQ(scene.name(), "everything");
  EXPECT_EQ(scene.buildIndex(), 1);
  // Stops the test here on a wrong count, because GetRoot(0) and GetRoot(1) are used below.
  ASSERT_EQ(scene.rootCount(), 2);
  GameObject& first = scene.GetRoot(0);
  EXPECT_EQ(first.layer(), 8);
  EXPECT_EQ(first.transform().position(), glm::vec3(1, 2, 0));
  EXPECT_NEAR(first.transform().rotationZ(), 90, 1e-4);
  EXPECT_FALSE(first.GetChild(0).activeSelf());

  auto* e = first.GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->count, 3);
  EXPECT_FLOAT_EQ(e->speed, 1.5f);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->label, "hi");
  EXPECT_EQ(e->mood, testing::Mood::Happy);
  EXPECT_EQ(e->offset, glm::vec2(0.5f, -1));
  EXPECT_FLOAT_EQ(e->range.max, 4);
  EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
  // Compared by address: the handle must lead to the child in this scene, not to an equal object.
  EXPECT_EQ(e->target.get(), &first.GetChild(0));
  // A reference from the first root to a component on the second, so it reaches across separate
  // object trees.
  EXPECT_EQ(e->peer.get(), scene.GetRoot(1).GetComponent<Everything>());
  ASSERT_TRUE(e->prefab);
  EXPECT_EQ(e->prefab->root().name(), "Pair");

  auto* more = scene.GetRoot(1).GetComponent<MoreThanEverything>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->extra, 7);
  EXPECT_EQ(more->count, 9);  // inherited field
  EXPECT_FALSE(more->enabled());
}

// Writes one bad scene per case into a folder of its own and checks the message names the place.
TEST_F(SceneFileTest, BadFilesNameFileObjectAndFieldAndLeaveNothingBehind) {
  kestrune::testing::TempFolder folder;
  const std::filesystem::path& root = folder.path();
  std::filesystem::create_directories(root / "scenes");
  // Makes the relative path given to Load resolve inside the temporary folder; SetUp puts the test
  // data folder back for the next test.
  Resources::SetRoot(root);
  // Each message is a fragment that must occur somewhere in the error text, so a case spells out
  // just the part it is about.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"objects": [ {"id": 1, "name": "A", "components": [ {"type": "Everything", "count": "three"} ]} ]})",
       "bad.json: object 'A' (id 1): component 'Everything': field 'count': expected a whole number, found a string"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Nope"} ]} ]})",
       "object 'A': component 'Nope': no component type of this name"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "speeed": 1} ]} ]})",
       "component 'Everything': field 'speeed': no such field"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "mood": "Sad"} ]} ]})",
       "field 'mood': 'Sad' is not one of Calm, Happy"},
      {R"({"objects": [ {"id": 1, "name": "A"}, {"name": "B", "components": [ {"type": "Everything", "target": {"ref": 5}} ]} ]})",
       "object 'B': component 'Everything': field 'target': no object with id 5 in this file"},
      {R"({"objects": [ {"id": 1, "name": "A"}, {"id": 1, "name": "B"} ]})", "object 'B' (id 1): field 'id': id 1 is used twice"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "peer": {"ref": 2}} ]}, {"id": 2, "name": "B"} ]})",
       "object 2 has no Everything"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "prefab": {"asset": "../../etc/passwd"}} ]} ]})",
       "is not inside the asset folder"},
      {R"({"objects": [ {"name": "A", "transform": {"position": [1, 2]}} ]})", "field 'transform.position': expected a list of 3 numbers"},
      {R"({"objects": [ {"name": "A", "layer": 40} ]})", "field 'layer': a layer is a number from 0 to 31"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "speed": 1e9} ]} ]})",
       "field 'speed': 1000000000 is out of range [-100, 100]"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "speed": "-Infinity"} ]} ]})",
       "field 'speed': -inf is out of range [-100, 100]"},
      {R"({"objects": [ )", "bad.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    // Every case overwrites the same file. The stream is a temporary that closes at the end of
    // this statement, so the text is on disk before Load reads it.
    std::ofstream(root / "scenes/bad.json") << c.json;
    const std::size_t liveBefore = ObjectTable::LiveCount();
    try {
      SceneFile::Load("scenes/bad.json");
      // Reached when Load returns normally. An exception of another type is not caught below and
      // fails the test too.
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const AssetFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Emptied before counting, so that objects the failed load had already built and destroyed are
    // not still held.
    FreeGraveyard();
    EXPECT_EQ(SceneManager::sceneCount(), 0) << c.json;
    EXPECT_EQ(ObjectTable::LiveCount(), liveBefore) << c.json;
  }
}

}  // namespace
}  // namespace kestrune::engine
