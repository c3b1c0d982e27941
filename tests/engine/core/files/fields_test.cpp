#include "engine/core/files/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kestrune::engine {
namespace {

// Fields with the bounds documented for real fields (an automatic reset's time, a scroll view's
// elasticity, a pressure wave's size) and a few of other shapes and types.
struct Bounded {
  float time = 1;
  float elasticity = 1;
  float size = 1;
  float negative = -0.2f;
  double precise = 0.5;
  int count = 1;
  glm::vec2 pair{0.15f};
  std::vector<float> list;
  static void DescribeFields(FieldSet<Bounded>& f) {
    f.Add("time", &Bounded::time, {0.01, 86400})
        .Add("elasticity", &Bounded::elasticity, {0.0001, 100})
        .Add("size", &Bounded::size, {1e-4, 1e9})
        .Add("negative", &Bounded::negative, {-0.3, -0.1})
        .Add("precise", &Bounded::precise, {0.01, 0.7})
        .Add("count", &Bounded::count, {1, 64})
        .Add("pair", &Bounded::pair, {0.1, 0.2})
        .Add("list", &Bounded::list, {0.3, 1e38});
  }
};

void Read(const std::string& text) {
  Bounded bounded;
  LoadContext ctx("bounds.json");
  FieldCodec<Bounded>::Read(json::parse(text), bounded, ctx);
}

// Every bound as written in the table is a value the field accepts; the nearest value of the
// field's type beyond it is refused.
TEST(FieldRange, AcceptsExactBoundsInTheFieldsOwnType) {
  struct Case {
    const char* field;
    double min, max;
    bool isFloat;  // else double or int
  };
  const Case cases[] = {{"time", 0.01, 86400, true},      {"elasticity", 0.0001, 100, true},
                        {"size", 1e-4, 1e9, true},         {"negative", -0.3, -0.1, true},
                        {"precise", 0.01, 0.7, false},     {"count", 1, 64, false}};
  for (const Case& c : cases) {
    for (double bound : {c.min, c.max}) {
      SCOPED_TRACE(fmt::format("{} = {}", c.field, bound));
      EXPECT_NO_THROW(Read(fmt::format(R"({{"{}": {}}})", c.field, bound)));
    }
    const double below = c.isFloat ? std::nextafter(static_cast<float>(c.min), -INFINITY)
                                   : std::nextafter(c.min, -INFINITY);
    const double above = c.isFloat ? std::nextafter(static_cast<float>(c.max), INFINITY)
                                   : std::nextafter(c.max, INFINITY);
    for (double outside : {below, above}) {
      if (std::string(c.field) == "count") outside = outside < c.min ? c.min - 1 : c.max + 1;
      SCOPED_TRACE(fmt::format("{} = {}", c.field, outside));
      EXPECT_THROW(Read(fmt::format(R"({{"{}": {}}})", c.field, outside)), AssetFileError);
    }
  }
  // Vectors and lists check each element against the same bounds.
  EXPECT_NO_THROW(Read(R"({"pair": [0.1, 0.2], "list": [0.3, 1e38]})"));
  EXPECT_THROW(Read(R"({"pair": [0.1, 0.20001]})"), AssetFileError);
  EXPECT_THROW(Read(R"({"list": [0.29999]})"), AssetFileError);
}

TEST(FieldRange, NamesTheFieldAndTheBounds) {
  try {
    Read(R"({"time": 0.009})");
    ADD_FAILURE() << "accepted";
  } catch (const AssetFileError& e) {
    EXPECT_STREQ(e.what(), "bounds.json: field 'time': 0.009 is out of range [0.01, 86400]");
  }
}

}  // namespace
}  // namespace kestrune::engine
