#include "engine/core/files/authored_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scenes/load_context.h"
#include "tests/support/refusals.h"

namespace kestrune::engine {
namespace {

// The tree keeps only the last of two equal keys, so a file that writes one twice is refused
// with the key and its object's place; equal keys in different objects are no duplicates.
TEST(AuthoredJson, RefusesAKeyWrittenTwiceInOneObject) {
  const kestrune::testing::Refusal<> cases[] = {
      {R"({"objects": [], "objects": [ {"name": "A"} ]})", "t.json: duplicate key 'objects' at the top level"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "X"} ], "components": []} ]})",
       "t.json: duplicate key 'components' in objects[0]"},
      {R"({"objects": [ {"name": "A"}, {"name": "B", "children": [ {"name": "C", "name": "D"} ]} ]})",
       "duplicate key 'name' in objects[1].children[0]"},
      {R"({"a": [ [1, 2], [3, {"b": {"c": 1, "d": 2, "c": 3}}] ]})", "duplicate key 'c' in a[1][1].b"},
      {R"({"": 1, "x": 2, "": 3})", "duplicate key '' at the top level"},
  };
  kestrune::testing::ExpectRefusals<AssetFileError>(
      cases, [](const std::string& text) { AuthoredJson::ParseText(text, "t.json"); });
}

// The file is refused at the first fault in the text, as the one parse reaches it: a key written
// twice is refused where its second copy stands, before anything after it (deep nesting, a
// syntax error, a duplicate in an inner object) is read.
TEST(AuthoredJson, RefusesAtTheFirstFaultInTheText) {
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "[";
  const kestrune::testing::Refusal<> cases[] = {
      {R"({"a": 1, "a": )" + deep, "t.json: duplicate key 'a' at the top level", "duplicate before deep lists"},
      {R"({"a": 1, "a": 2, "b": )" + deep, "t.json: duplicate key 'a' at the top level", "duplicate, then deep"},
      {R"({"z": 1, "z": 2, "a": 1, "a": 2})", "duplicate key 'z' at the top level", "first of two duplicates"},
      {R"({"b": 1, "b": 2, "c": {"d": 1, "d": 2}})", "duplicate key 'b' at the top level", "outer before inner"},
      {R"({"a": 1, "a": 2, oops)", "duplicate key 'a' at the top level", "duplicate before a syntax error"},
      {R"({"a": )" + deep, "t.json: nests deeper than", "deep lists alone"},
      {R"({"a": [1, 2], oops)", "t.json: not valid JSON", "syntax error alone"},
  };
  kestrune::testing::ExpectRefusals<AssetFileError>(
      cases, [](const std::string& text) { AuthoredJson::ParseText(text, "t.json"); });
}

TEST(AuthoredJson, EqualKeysInDifferentObjectsAreKept) {
  const nlohmann::json tree = AuthoredJson::ParseText(
      R"({"name": "A", "children": [ {"name": "B", "children": [ {"name": "C"} ]}, {"name": "D"} ],
          "value": {"name": "E", "value": {"name": "F"}}})",
      "t.json");
  EXPECT_EQ(tree["children"][0]["children"][0]["name"], "C");
  EXPECT_EQ(tree["value"]["value"]["name"], "F");
}

}  // namespace
}  // namespace kestrune::engine
