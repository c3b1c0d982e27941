/*
 * Loads scene files and checks the objects they produce, the errors for bad files, and the state
 * left after a failure. Most tests point the asset root at a temporary folder, write JSON there
 * and load it by relative path. Small helpers build text of a chosen nesting depth, which is used
 * on both sides of the object limit. The refusal table pairs each input with a fragment of the
 * error it must cause. The fixture resets the engine after each test, since scenes and assets are
 * held globally.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "tests/engine/core/test_types.h"
#include "tests/support/refusals.h"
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
    // The build index is the position in this list, so everything.json gets 1, which the first
    // test checks.
    SceneManager::SetBuildList({"scenes/other.json", "scenes/everything.json"});
  }
  void TearDown() override {
    ResetEngine();
    SceneManager::SetBuildList({});
  }
};

TEST_F(SceneFileTest, LoadsObjectsFieldsAndReferences) {
  Scene& scene = SceneFile::Load("scenes/everything.json");
  EXPECT_EQ(scene.name(), "everything");
  EXPECT_EQ(scene.buildIndex(), 1);
  // An assertion rather than an expectation, since both roots are fetched by index below.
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
  EXPECT_EQ(e->target.get(), &first.GetChild(0));
  // An object handle read from an authored id reaches its target's components.
  EXPECT_EQ(e->target.GetComponent<Everything>(), nullptr);
  // The new component is of a derived type but is found when asking for its base, Everything. The
  // handle returned null just before, so it must look at the target's components at the time of
  // the call instead of keeping an earlier answer.
  auto& added = first.GetChild(0).AddComponent<MoreThanEverything>();
  EXPECT_EQ(e->target.GetComponent<Everything>(), &added);
  EXPECT_EQ(e->peer.get(), scene.GetRoot(1).GetComponent<Everything>());
  ASSERT_TRUE(e->prefab);
  EXPECT_EQ(e->prefab->root().name(), "Pair");

  auto* more = scene.GetRoot(1).GetComponent<MoreThanEverything>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->extra, 7);
  EXPECT_EQ(more->count, 9);  // inherited field
  EXPECT_FALSE(more->enabled());
}

// Repeats the opening text, puts the inner text in the middle and repeats the closing text:
// Nested("[", "1", "]", 2) gives [[1]]. A depth of 0 gives the inner text alone.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += open;
  out += inner;
  for (int i = 0; i < depth; ++i) out += close;
  return out;
}

// An object whose children nest `depth` objects deep.
std::string NestedObjects(int depth) {
  // The leaf sits below the last "N", so there are depth + 1 objects in a line: 256 gives 257, one
  // past the limit, and 255 gives exactly 256. Each "N" opens an object and a list, so the text
  // for 256 is 2 + 2 * 256 + 1 = 515 brackets deep. That stays under the 584 allowed for the whole
  // text, so the object limit is the one that answers.
  return R"({"objects": [ )" + Nested(R"({"name": "N", "children": [ )", R"({"name": "Leaf"})", "]}", depth) +
         "]}";
}

// Writes one bad scene per case into a folder of its own and checks the message names the place.
TEST_F(SceneFileTest, BadFilesNameFileObjectAndFieldAndLeaveNothingBehind) {
  using namespace std::string_literals;
  kestrune::testing::TempFolder folder;
  const std::filesystem::path& root = folder.path();
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "templates");
  Resources::SetRoot(root);
  // Templates that refer to themselves, directly or through each other.
  auto writeTemplate = [&](const char* name, const char* refersTo) {
    // Doubled braces are how fmt writes a literal brace; the single pair "{}" takes the path. The
    // file is written when the temporary stream closes at the end of the statement.
    std::ofstream(root / "templates" / name) << fmt::format(
        R"({{"objects": [ {{"name": "T", "components": [ {{"type": "Everything", "prefab": {{"asset": "{}"}}}} ]}} ]}})",
        refersTo);
  };
  // Two loops: one file naming itself, and a pair naming each other. The second file spells its
  // target "templates/./a.json", yet the expected message shows "templates/a.json", so a loop has
  // to be noticed even when the path is written differently.
  writeTemplate("self.json", "templates/self.json");
  writeTemplate("a.json", "templates/b.json");
  writeTemplate("b.json", "templates/./a.json");
  // A template root whose second "components" would silently replace the first.
  std::ofstream(root / "templates/twice.json")
      << R"({"objects": [ {"name": "T", "components": [ {"type": "Everything"} ], "components": []} ]})";
  // Why some numbers were chosen: 4294967297 is 2^32 + 1, which would wrap to 1, the id of object
  // A. 1e39 is beyond the largest float, about 3.4e38, but fits a double, so it parses and is
  // refused later; 1e400 does not even fit a double and fails as JSON. A speed of 1e9 fits a float
  // and meets the range check instead. The first NUL case needs the s suffix, as a plain literal
  // would end at the NUL; the 15 characters before it put it at byte 15, counting from zero.
  const kestrune::testing::Refusal<> cases[] = {
      {R"({"objects": [ {"id": 1, "name": "A", "components": [ {"type": "Everything", "count": "three"} ]} ]})",
       "bad.json: object 'A' (id 1): component 'Everything': field 'count': expected a whole number, found a "
       "string"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Nope"} ]} ]})",
       "object 'A': component 'Nope': no component type of this name"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "speeed": 1} ]} ]})",
       "component 'Everything': field 'speeed': no such field"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "mood": "Sad"} ]} ]})",
       "field 'mood': 'Sad' is not one of Calm, Happy"},
      {R"({"objects": [ {"id": 1, "name": "A"}, {"name": "B", "components": [ {"type": "Everything", "target": {"ref": 5}} ]} ]})",
       "object 'B': component 'Everything': field 'target': no object with id 5 in this file"},
      {R"({"objects": [ {"id": 1, "name": "A"}, {"id": 1, "name": "B"} ]})",
       "object 'B' (id 1): field 'id': id 1 is used twice"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "peer": {"ref": 2}} ]}, {"id": 2, "name": "B"} ]})",
       "object 2 has no Everything"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "prefab": {"asset": "../../etc/passwd"}} ]} ]})",
       "is not inside the asset folder"},
      {R"({"objects": [ {"name": "A", "transform": {"position": [1, 2]}} ]})",
       "field 'transform.position': expected a list of 3 numbers"},
      {R"({"objects": [ {"name": "A", "layer": 40} ]})", "field 'layer': a layer is a number from 0 to 31"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "speed": 1e9} ]} ]})",
       "field 'speed': 1000000000 is out of range [-100, 100]"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "speed": "-Infinity"} ]} ]})",
       "field 'speed': -inf is out of range [-100, 100]"},
      {R"({"objects": [ )", "bad.json: not valid JSON"},
      // Type errors name their place, not only the JSON library's view.
      {R"({"objects": [ {"id": 3, "name": 7} ]})",
       "bad.json: object without a name (id 3): field 'name': expected a string, found a whole number"},
      {R"({"objects": [ {"name": "A", "components": 5} ]})",
       "object 'A': field 'components': expected a list, found a whole number"},
      {R"({"objects": [ {"name": "A", "children": {}} ]})",
       "object 'A': field 'children': expected a list, found an object"},
      // Ids beyond an int would wrap and resolve to another object.
      {R"({"objects": [ {"id": 1, "name": "A"}, {"id": 4294967297, "name": "B"} ]})",
       "object 'B' (id 4294967297): field 'id': an id is a whole number from 0 to 2147483647, not "
       "4294967297"},
      {R"({"objects": [ {"id": 1, "name": "A"}, {"name": "B", "components": [ {"type": "Everything", "target": {"ref": 4294967297}} ]} ]})",
       "object 'B': component 'Everything': field 'target': an id is a whole number from 0 to 2147483647, "
       "not 4294967297"},
      {R"({"objects": [ {"id": -1, "name": "A"} ]})",
       "field 'id': an id is a whole number from 0 to 2147483647, not -1"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "count": 18446744073709551615} ]} ]})",
       "field 'count': 18446744073709551615 is out of range"},
      // Numbers that do not fit a float would become infinities without a word.
      {R"({"objects": [ {"name": "A", "transform": {"position": [0, 1e39, 0]}} ]})",
       "object 'A': field 'transform.position': 1e+39 does not fit a float"},
      {R"({"objects": [ {"name": "A", "transform": {"rotation": -1e39}} ]})",
       "field 'transform.rotation': -1e+39 does not fit a float"},
      {R"({"objects": [ {"name": "A", "transform": {"rotation": [0, 0, 1e39]}} ]})",
       "field 'transform.rotation': 1e+39 does not fit a float"},
      {R"({"objects": [ {"name": "A", "transform": {"scale": [1e39, 1, 1]}} ]})",
       "field 'transform.scale': 1e+39 does not fit a float"},
      {R"({"objects": [ {"name": "A", "transform": {"scale": [1e400, 1, 1]}} ]})",
       "bad.json: not valid JSON"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "speed": 1e39} ]} ]})",
       "field 'speed': 1e+39 does not fit a float"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "range": {"max": 1e39}} ]} ]})",
       "component 'Everything': field 'range.max': 1e+39 does not fit a float"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "numbers": [1, 2, "x"]} ]} ]})",
       "component 'Everything': field 'numbers[2]': expected a whole number, found a string"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "offset": [0, -1e39]} ]} ]})",
       "field 'offset': -1e+39 does not fit a float"},
      // NUL bytes: in a path it would cut the path short; in the file the parser would stop there.
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "prefab": {"asset": "templates/pair.json\u0000.x"}} ]} ]})",
       "field 'prefab': templates/pair.json\\x00.x: Asset path 'templates/pair.json\\0...' holds a NUL byte"},
      {"{\"objects\": []}\0{\"objects\": 5}"s, "bad.json: holds a NUL byte at byte 15"},
      {"{\"objects\": [ {\"name\": \"A\", \"components\": [ {\"type\": \"Everything\", \"x\\u0000y\": 1} ]} ]}"s,
       "field 'x\\x00y': no such field"},
      // Templates that instantiate themselves.
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "prefab": {"asset": "templates/self.json"}} ]} ]})",
       "'templates/self.json' refers back to itself: templates/self.json -> templates/self.json"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "prefab": {"asset": "templates/a.json"}} ]} ]})",
       "refers back to itself: templates/a.json -> templates/b.json -> templates/a.json"},
      // A key written twice: the tree would keep only the last value.
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "speed": 1, "speed": 2} ]} ]})",
       "bad.json: duplicate key 'speed' in objects[0].components[0]"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "prefab": {"asset": "templates/twice.json"}} ]} ]})",
       "templates/twice.json: duplicate key 'components' in objects[0]"},
      // Nesting far beyond any real scene: refused with a limit, not a stack overflow.
      {NestedObjects(LoadContext::kMaxObjectDepth), "object 'Leaf': objects nest deeper than 256 levels"},
      {NestedObjects(100000), "bad.json: nests deeper than 584 levels"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "numbers": )" +
           Nested("[", "1", "]", 65) + "} ]} ]}",
       "component 'Everything': field 'numbers': the value nests deeper than 64 levels"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "numbers": )" +
           Nested("[", "1", "]", 100000) + "} ]} ]}",
       "bad.json: nests deeper than 584 levels"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Everything", "label": )" +
           Nested(R"({"a": )", "1", "}", 10000) + "} ]} ]}",
       "bad.json: nests deeper than 584 levels"},
      {Nested("[", "", "]", 10000), "bad.json: nests deeper than 584 levels"},
  };
  // Declared outside the lambdas because the first one records the count and the second compares
  // against it.
  std::size_t liveBefore = 0;
  kestrune::testing::ExpectRefusals<AssetFileError>(
      cases,
      [&](const std::string& json) {
        // Binary mode keeps the bytes, the NUL included, as they are in the string. The temporary
        // stream closes at the end of this statement, so the file is complete before Load opens
        // it.
        std::ofstream(root / "scenes/bad.json", std::ios::binary | std::ios::trunc) << json;
        // Counted anew for each case, right before the load, so what an earlier case left cannot
        // hide or cause a difference.
        liveBefore = ObjectTable::LiveCount();
        SceneFile::Load("scenes/bad.json");
      },
      [&](const kestrune::testing::Refusal<>&, const std::string&) {
        // Must come before the count, so that objects built and then destroyed by the failed load
        // are not still held.
        FreeGraveyard();
        EXPECT_EQ(SceneManager::sceneCount(), 0);
        EXPECT_EQ(ObjectTable::LiveCount(), liveBefore);
      });
}

TEST_F(SceneFileTest, DeepestAllowedNestingLoads) {
  kestrune::testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "scenes");
  Resources::SetRoot(folder.path());
  // One less than the limit, because the leaf adds the last level: 255 wrappers and the leaf make
  // 256 objects.
  std::ofstream(folder.path() / "scenes/deep.json") << NestedObjects(LoadContext::kMaxObjectDepth - 1);
  Scene& scene = SceneFile::Load("scenes/deep.json");
  const GameObject* o = &scene.GetRoot(0);
  int depth = 1;
  // Follows the first child down to the leaf, which has no children. Starting at 1 counts the root
  // itself, so 255 steps end at 256.
  for (; o->childCount() > 0; ++depth) o = &o->GetChild(0);
  EXPECT_EQ(depth, LoadContext::kMaxObjectDepth);
}

// References of one file to one asset path are resolved once: they share the asset and its
// path; a reference to another path, and a bad one after them, are still read for themselves.
TEST_F(SceneFileTest, ReferencesToOnePathShareWhatTheFirstResolved) {
  kestrune::testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "scenes");
  std::filesystem::create_directories(folder.path() / "templates");
  Resources::SetRoot(folder.path());
  std::ofstream(folder.path() / "templates/a.json") << R"({"objects": [ {"name": "TA"} ]})";
  std::ofstream(folder.path() / "templates/b.json") << R"({"objects": [ {"name": "TB"} ]})";
  // Builds a scene of three objects whose first two name the same template; just the third path
  // varies. The good file uses another template there, the bad one a file that is never written.
  auto scene = [](const std::string& third) {
    return fmt::format(
        R"({{"objects": [ {{"name": "A", "components": [ {{"type": "Everything", "prefab": {{"asset": "templates/a.json"}}}} ]}},
                         {{"name": "B", "components": [ {{"type": "Everything", "prefab": {{"asset": "templates/a.json"}}}} ]}},
                         {{"name": "C", "components": [ {{"type": "Everything", "prefab": {{"asset": "{}"}}}} ]}} ]}})",
        third);
  };
  std::ofstream(folder.path() / "scenes/good.json") << scene("templates/b.json");
  std::ofstream(folder.path() / "scenes/bad.json") << scene("templates/missing.json");
  Scene& loaded = SceneFile::Load("scenes/good.json");
  // These refer to fields inside the loaded components rather than to copies, so they are valid
  // just as long as the scene stays loaded.
  const TemplateRef& a = loaded.GetRoot(0).GetComponent<Everything>()->prefab;
  const TemplateRef& again = loaded.GetRoot(1).GetComponent<Everything>()->prefab;
  const TemplateRef& b = loaded.GetRoot(2).GetComponent<Everything>()->prefab;
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.get(), again.get());
  // Compares addresses, not text: both references must hold the very same path object, which equal
  // strings alone would not show.
  EXPECT_EQ(a.sharedPath().get(), again.sharedPath().get());
  EXPECT_EQ(again.path(), "templates/a.json");
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(b.path(), "templates/b.json");
  // The input here is a path, not JSON text as in the table above. The expected text stops after
  // the field name, so it pins down the place of the error and leaves the reason open. Object C is
  // the third to use the field, so the failure must be reported for it and not for the first two.
  kestrune::testing::ExpectRefusals<AssetFileError>(
      std::vector<kestrune::testing::Refusal<>>{
          {"scenes/bad.json", "bad.json: object 'C': component 'Everything': field 'prefab': "}},
      [](const std::string& path) { SceneFile::Load(path, /*additive=*/true); });
}

// A file that parses but fails later leaves the running scene running, whole.
TEST_F(SceneFileTest, BadFileKeepsTheRunningScene) {
  kestrune::testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "scenes");
  Resources::SetRoot(folder.path());
  std::ofstream(folder.path() / "scenes/good.json") << R"({"objects": [ {"name": "A"}, {"name": "B"} ]})";
  // Object C is valid and layer 99 is outside 0 to 31, so the file parses and the fault lies in
  // its second object.
  std::ofstream(folder.path() / "scenes/bad.json")
      << R"({"objects": [ {"name": "C"}, {"name": "D", "layer": 99} ]})";
  Scene& good = SceneFile::Load("scenes/good.json");
  // With false the new scene would replace the old one, so the old one may not be given up before
  // the new file has been read in full. With true nothing would be replaced, and the failed scene
  // must simply not appear.
  for (bool additive : {false, true}) {
    EXPECT_THROW(SceneFile::Load("scenes/bad.json", additive), AssetFileError);
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    // The same address shows that this is the scene loaded before, not one loaded again.
    EXPECT_EQ(&SceneManager::GetSceneAt(0), &good);
    EXPECT_EQ(SceneManager::GetActiveScene(), &good);
    EXPECT_TRUE(good.running());
    // Two roots also means that C was not left behind in this scene; the assertion guards the
    // GetRoot(1) that follows.
    ASSERT_EQ(good.rootCount(), 2);
    EXPECT_TRUE(good.GetRoot(1).activeInHierarchy());
  }
}

}  // namespace
}  // namespace kestrune::engine
