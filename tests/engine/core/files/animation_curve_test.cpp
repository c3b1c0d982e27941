/*
 * Covers keyframed curves in two layers: the curve type built from keys in code, and its JSON
 * field form, written in place or as a reference to a curve file. The first tests compare
 * evaluated values with hand-worked spline results and expect std::invalid_argument for keys that
 * make no curve. The fixture tests pass JSON to the field codec with a load context, and there bad
 * input has to surface as AssetFileError, with a message that tells where the fault lies.
 */
#include "engine/core/files/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/files/animation_curve_field.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

using nlohmann::json;

TEST(AnimationCurve, EvaluatesTheHermiteSplineBetweenKeysAndHoldsTheEndValuesOutside) {
  struct Case {
    const char* what;
    std::vector<Keyframe> keys;
    float time;
    float expected;
  };
  // The four numbers of a key are time, value, in tangent and out tangent.
  const std::vector<Keyframe> flat = {{0, 0, 0, 0}, {1, 1, 0, 0}};
  // The last two keys have equal values and flat tangents, so the whole segment between them stays
  // at 10.
  const std::vector<Keyframe> three = {{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 10, 0, 0}};
  const Case cases[] = {
      {"flat tangents, middle", flat, 0.5f, 0.5f},
      {"flat tangents, a quarter: 3s^2 - 2s^3", flat, 0.25f, 0.15625f},
      {"unit tangents make a line", {{0, 0, 0, 1}, {1, 1, 1, 0}}, 0.25f, 0.25f},
      // dt 2, s 0.5: h10 * dt * out0 + h01 * v1 = 0.125 * 2 * 2 + 0.5 * 4.
      {"the leaving key's out tangent scaled by the segment length", {{0, 0, 5, 2}, {2, 4, 0, 9}}, 1, 2.5f},
      // h11 = s^3 - s^2 = -0.125 at s 0.5: -0.125 * dt 2 * in 4 = -1, plus h01 * 4 = 2.
      {"the arriving key's in tangent", {{0, 0, 0, 0}, {2, 4, 4, 0}}, 1, 1},
      {"before the first key", three, -5, 0},
      {"exactly on a middle key", three, 1, 10},
      {"in a later segment", three, 2, 10},
      {"after the last key", three, 9, 10},
      {"one key is a constant", {{2, 7, 3, 3}}, -100, 7},
      {"no keys give 0", {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.time), c.expected, 1e-6);
  }
  // A NaN time lies neither before, between nor after the keys, so it must give NaN and not one of
  // the end values.
  EXPECT_TRUE(std::isnan(AnimationCurve(flat).Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(AnimationCurve, KnowsItsFirstAndLastKeyTimesAndEasesInAndOut) {
  // Runs from value 2 at time 1 to value 6 at time 3 with flat ends. Time 2 is the middle, 2 + 4 *
  // 0.5 = 4; time 1.5 is a quarter of the way, 2 + 4 * 0.15625 = 2.625.
  const AnimationCurve ease = AnimationCurve::EaseInOut(1, 2, 3, 6);
  EXPECT_EQ(ease.firstKeyTime(), 1);
  EXPECT_EQ(ease.lastKeyTime(), 3);
  EXPECT_NEAR(ease.Evaluate(2), 4, 1e-6);
  EXPECT_NEAR(ease.Evaluate(1.5f), 2 + 4 * 0.15625f, 1e-6);
  // An empty curve can be evaluated, but it has no key whose time could be returned, so these
  // throw.
  EXPECT_THROW((void)AnimationCurve().firstKeyTime(), std::logic_error);
  EXPECT_THROW((void)AnimationCurve().lastKeyTime(), std::logic_error);
}

TEST(AnimationCurve, CodeRefusesKeysThatMakeNoCurve) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The million keys of the last row are identical, so their times are out of order as well; the
  // expected message requires the count to be checked first.
  const std::vector<testing::Refusal<std::vector<Keyframe>>> rows = {
      {{{0, 0, nan, 0}}, "keys[0].inTangent is nan"},
      {{{0, 0, 0, 0}, {1, 0, 0, INFINITY}}, "keys[1].outTangent is inf"},
      {{{1, 0, 0, 0}, {0, 1, 0, 0}}, "keys[1].time 0 is not after keys[0].time 1"},
      {{{1, 0, 0, 0}, {1, 1, 0, 0}}, "is not after"},
      {std::vector<Keyframe>(1'000'000), "1000000 keys, more than the 4096"},
  };
  testing::ExpectRefusals<std::invalid_argument>(rows, [](const std::vector<Keyframe>& keys) { AnimationCurve{keys}; });
  // Equal start and end times would put the second key at the time of the first, which the rows
  // above refuse.
  EXPECT_THROW(AnimationCurve::EaseInOut(1, 0, 1, 1), std::invalid_argument);
}

class AnimationCurveField : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.path() / "curves");
    Resources::SetRoot(folder.path().string());
  }
  // Drops the curves loaded from this test's folder, so that a later test cannot get them from the
  // cache under the same path.
  void TearDown() override { Resources::ClearCache(); }

  void WriteCurve(const std::string& path, const std::string& text) {
    std::ofstream(folder.path() / path, std::ios::trunc) << text;
  }
  // Sets up the place that messages name, from the file down to the field, as a scene load would.
  // The row for "[1, 2]" below expects that whole chain.
  static AnimationCurve Read(const json& value) {
    LoadContext ctx("scenes/level.json");
    ctx.SetObject("'Node'");
    ctx.SetComponent("MapValueWithCurve");
    ctx.SetField("curve");
    AnimationCurve curve;
    FieldCodec<AnimationCurve>::Read(value, curve, ctx);
    return curve;
  }

  testing::TempFolder folder;
};

TEST_F(AnimationCurveField, ReadsACurveInPlaceOrFromACurveFile) {
  const AnimationCurve inPlace = Read(json::parse(
      R"({"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 2, "value": 4, "inTangent": 0}]})"));
  EXPECT_EQ(inPlace.length(), 2u);
  // With segment length 2 and s 0.5, the out tangent adds 0.125 * 2 * 2 = 0.5 and the end value
  // adds 0.5 * 4 = 2.
  EXPECT_NEAR(inPlace.Evaluate(1), 2.5f, 1e-6);

  WriteCurve("curves/ramp.json", R"({"keys": [{"time": -1, "value": 3}, {"time": 4, "value": 8}]})");
  const AnimationCurve fromFile = Read(json::parse(R"({"asset": "curves/ramp.json"})"));
  EXPECT_EQ(fromFile.firstKeyTime(), -1);
  EXPECT_EQ(fromFile.lastKeyTime(), 4);
  // Compares by value: the reference must give the same keys as loading the file directly.
  EXPECT_EQ(fromFile, *AnimationCurve::LoadAsset("curves/ramp.json"));
}

TEST_F(AnimationCurveField, RefusesBadCurvesNamingFileFieldAndKey) {
  // These two files hold faults of their own, and the messages for them must name the curve file,
  // with the field as 'keys' and not 'curve.keys'.
  WriteCurve("curves/unsorted.json", R"({"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]})");
  WriteCurve("curves/empty.json", R"({"keys": []})");
  json many = {{"keys", json::array()}};
  // The new elements are JSON nulls, not key objects, so the count has to be refused before the
  // first key is read or another message would come out.
  many["keys"].get_ref<json::array_t&>().resize(1'000'000);
  const std::vector<testing::Refusal<json>> rows = {
      {json::parse(R"({"keys": []})"), "field 'curve.keys': a curve needs at least one key"},
      {json::parse(R"({"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]})"),
       "field 'curve': keys[1].time 0 is not after keys[0].time 1"},
      {json::parse(R"({"keys": [{"time": 1, "value": 0}, {"time": 1, "value": 1}]})"), "is not after"},
      {json::parse(R"({"keys": [{"time": 0, "value": 0, "inTangent": "NaN"}]})"), "field 'curve.keys[0].inTangent'"},
      {json::parse(R"({"keys": [{"time": 0, "value": 0, "outTangent": "Infinity"}]})"),
       "keys[0].outTangent is inf, not a finite number"},
      {json::parse(R"({"keys": [{"value": 0}]})"), "field 'curve.keys[0]': the key has no \"time\""},
      {json::parse(R"({"keys": [{"time": 0, "value": 0, "slope": 1}]})"), "slope"},
      {json::parse(R"({"points": []})"), "points"},
      {json::parse(R"({"keys": 3})"), "expected a list of keys"},
      {json::parse("[1, 2]"), "scenes/level.json: object 'Node': component 'MapValueWithCurve': field 'curve'"},
      {many, "1000000 keys, more than the 4096"},
      {json::parse(R"({"asset": "curves/missing.json"})"), "curves/missing.json"},
      {json::parse(R"({"asset": "curves/unsorted.json"})"), "curves/unsorted.json: keys[1].time 0"},
      {json::parse(R"({"asset": "curves/empty.json"})"), "curves/empty.json: field 'keys': a curve needs"},
      {json::parse(R"({"asset": "curves/empty.json", "keys": []})"), "keys"},
  };
  testing::ExpectRefusals<AssetFileError>(rows, [](const json& value) { Read(value); });
}

}  // namespace
}  // namespace kestrune::engine
