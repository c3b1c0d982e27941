/*
 * Covers the nodes that multiply, map, limit, compare and move values, from plain functions up to
 * scene files. The mapping and curve-sampling helpers are called directly. The components are run
 * in a game, where a test sets a source object's value, runs a frame and reads the node's object,
 * so each check also shows that the result arrives in that same frame. The last test loads
 * components from JSON and checks both the fields that were read and the errors raised for bad
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/log.h"
#include "framework/instantiation/object_reference.h"
#include "logic/values/do_math.h"
#include "logic/values/float_move_towards_value.h"
#include "logic/values/int_value_limiter.h"
#include "logic/values/map_value.h"
#include "logic/values/multiply_value.h"
#include "logic/values/sampled_animation_curve_utils.h"
#include "logic/values/value_mapping.h"
#include "scenes/values/float_range_component.h"
#include "tests/logic/values/logic_values_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The place of the value within the input range is clamped to 0..1 and then applied to the output
// range. Either range may run downward: in 10..0 the value 2.5 lies at (2.5 - 10) / (0 - 10) =
// 0.75, and 0.25 along 1..-1 is 1 - 0.5 = 0.5. An input range of no width gives the first output
// bound, here 3, whatever the value.
TEST(MappedValueUtil, MapClampedCarriesTheClampedPlaceOntoTheOutputRange) {
  struct Case {
    ValueMapping mapping;
    float value, expected;
  };
  const Case cases[] = {
      {{0, 10, 100, 200}, 5, 150},  {{0, 10, 100, 200}, -5, 100}, {{0, 10, 100, 200}, 50, 200},
      {{10, 0, 0, 1}, 2.5f, 0.75f}, {{0, 1, 1, -1}, 0.25f, 0.5f}, {{10, 10, 3, 7}, 10, 3},
      {{10, 10, 3, 7}, 1e6f, 3},    {{}, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mapping.inputRange.ToString() << " -> " << c.mapping.outputRange.ToString()
                                      << " at " << c.value);
    EXPECT_FLOAT_EQ(MappedValueUtil::MapClamped(c.mapping, c.value), c.expected);
  }
}

TEST(SampledAnimationCurveUtils, SamplesFromTheFirstToTheLastKeyAndReadsTheSamplesBack) {
  // Both tangents are 1 and the slope between the keys is 4 / 4, so the curve is a straight line
  // from (2, 0) to (6, 4) and sample i should equal i.
  const engine::AnimationCurve line({{2, 0, 1, 1}, {6, 4, 1, 1}});
  std::vector<float> samples(5);
  SampledAnimationCurveUtils::Sample(line, samples);
  EXPECT_EQ(samples, (std::vector<float>{0, 1, 2, 3, 4})) << "times 2, 3, 4, 5, 6";

  struct Case {
    float pos, expected;
  };
  const FloatRange range{10, 18};  // two units per sample step
  // Position 15 is 5 units in, or 2.5 steps, so it falls halfway between samples 2 and 3.
  // Positions past either end read the end sample, and NaN reads the first one.
  const Case cases[] = {{10, 0}, {11, 0.5f}, {15, 2.5f}, {18, 4}, {100, 4}, {-100, 0}, {NAN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    EXPECT_FLOAT_EQ(SampledAnimationCurveUtils::Interpolate(samples, range, c.pos), c.expected);
  }
  const std::vector<float> uneven{0, 10, 20, 100};
  // Four samples over 0..3 lie one unit apart, so 2.25 is a quarter of the way from 20 to 100: 20
  // + 0.25 * 80 = 40.
  EXPECT_FLOAT_EQ(SampledAnimationCurveUtils::Interpolate(uneven, {0, 3}, 2.25f), 40);
  EXPECT_FLOAT_EQ(SampledAnimationCurveUtils::Interpolate(uneven, {5, 5}, 7), 0) << "an empty range reads the first";

  // A single sample can't hold both the first and the last key, so it is refused. A curve without
  // keys and an empty list of samples are refused as well.
  std::vector<float> one(1);
  EXPECT_THROW(SampledAnimationCurveUtils::Sample(line, one), std::invalid_argument);
  EXPECT_THROW(SampledAnimationCurveUtils::Sample(engine::AnimationCurve(), samples), std::invalid_argument);
  EXPECT_THROW(SampledAnimationCurveUtils::Interpolate({}, range, 1), std::invalid_argument);
}

class ValueNodesInGame : public testing::LogicValuesFixture {};

TEST_F(ValueNodesInGame, MultiplyAndMapWriteFloatsAndTruncatedInts) {
  engine::GameObject& a = MakeFloat("A", 2.5f);
  engine::GameObject& b = MakeInt("B", -3);
  engine::GameObject& product = MakeInt("Product", 0);
  // With both components on the object, one product is stored twice: -7.5 as a float and -7,
  // truncated toward zero, as an int.
  product.AddComponent<FloatValue>();
  auto& multiply = product.AddComponent<MultiplyValue>();
  multiply.valueObject1 = &a;
  multiply.valueObject2 = &b;

  // Output bounds taken from value objects each frame; the input bounds stay as authored.
  engine::GameObject& low = MakeInt("Low", 100);
  engine::GameObject& high = MakeFloat("High", 200);
  engine::GameObject& mapped = MakeInt("Mapped", 0);
  // The authored output bounds 0..1 are replaced by the values of Low and High before the mapping
  // is done; kept, they would give 0.75 and an int of 0.
  mapped.AddComponent<ValueMappingComponent>().valueMapping = ValueMapping(0, -10, 0, 1);
  auto& source = mapped.AddComponent<ValueMappingComponentSource>();
  source.outputMinObject = &low;
  source.outputMaxObject = &high;
  mapped.AddComponent<MapValue>().inputObject = &product;  // MultiplyValue runs first
  RunFrames(1);
  EXPECT_FLOAT_EQ(FloatOf(product), -7.5f);
  EXPECT_EQ(IntOf(product), -7);
  // The map must read the float of Product, not its int: -7 would be 0.7 along the range and give
  // 170.
  EXPECT_EQ(IntOf(mapped), 175) << "-7.5 is 0.75 along 0..-10, so 175 along 100..200";

  // Only the upper bound moves, so the same 0.75 now gives 100 + 0.75 * 200 = 250.
  high.GetComponent<FloatValue>()->value = 300;
  RunFrames(1);
  EXPECT_EQ(IntOf(mapped), 250);
}

TEST_F(ValueNodesInGame, MapValueWithCurveReadsThroughReferencesAndRoundsHalvesToEven) {
  struct Case {
    float input;
    float expectedFloat;
    std::int32_t expectedInt;
  };
  // value = 2 * time: a line through (0, 0) and (5, 10), flat beyond.
  const Case cases[] = {{1.25f, 2.5f, 2}, {1.75f, 3.5f, 4}, {-1, 0, 0}, {8, 10, 10}};
  engine::GameObject& input = MakeFloat("Input", 0);
  // Forward holds no value of its own, so the node has to follow the reference to Input. The last
  // error below names Input for the same reason.
  engine::GameObject& forward = Make("Forward");
  forward.AddComponent<ObjectReference>().targetObject = &input;
  engine::GameObject& node = MakeInt("Node", 0);
  node.AddComponent<FloatValue>();
  auto& curve = node.AddComponent<MapValueWithCurve>();
  curve.inputObject = &forward;
  curve.curve = engine::AnimationCurve({{0, 0, 2, 2}, {5, 10, 2, 2}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    input.GetComponent<FloatValue>()->value = c.input;
    RunFrames(1);
    EXPECT_FLOAT_EQ(FloatOf(node), c.expectedFloat);
    EXPECT_EQ(IntOf(node), c.expectedInt);
  }

  engine::LogCapture log;
  curve.curve = {};
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MapValueWithCurve on 'Node': the curve has no keys"));
  // A usable curve is put back first, so that the missing FloatValue is the one thing left to
  // report. Only the component is destroyed; the object Input stays.
  curve.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::DestroyImmediate(*input.GetComponent<FloatValue>());
  log.Clear();
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MapValueWithCurve on 'Node' needs a FloatValue on 'Input'"));
}

TEST_F(ValueNodesInGame, TheLimiterTakesItsMaximumFromASourceAndCapsTheValue) {
  engine::GameObject& max = MakeInt("Max", 3);
  engine::GameObject& counter = MakeInt("Counter", 5);
  // The authored maximum of 100 must be overwritten by the 3 from Max before the cap is applied,
  // or Counter would keep its 5 for this frame.
  counter.AddComponent<IntValueLimiter>().maxCount = 100;
  counter.AddComponent<IntValueToIntValueMax>().sourceObject = &max;
  RunFrames(1);
  EXPECT_EQ(IntOf(counter), 3);
  EXPECT_EQ(counter.GetComponent<IntValueLimiter>()->maxCount, 3);
  max.GetComponent<IntValue>()->value = 10;
  counter.GetComponent<IntValue>()->value = -4;
  RunFrames(1);
  EXPECT_EQ(IntOf(counter), -4) << "only an upper cap";
}

TEST_F(ValueNodesInGame, TheDifferenceIsTheChangeSinceThePreviousFrameSaturated) {
  engine::GameObject& source = MakeInt("Source", 5);
  engine::GameObject& change = MakeInt("Change", 0);
  change.AddComponent<IntValueDifference>().sourceObject = &source;
  struct Step {
    std::int32_t source, expected;
  };
  // The first row compares with 0, as there is no earlier frame: 5 - 0 = 5. Later rows stop at the
  // ends of the int range: kMin - 8 stays kMin, and 0 - kMin, which is 2^31, gives kMax, where the
  // Subtract of DoMath would wrap to kMin.
  const Step steps[] = {{5, 5}, {8, 3}, {8, 0}, {kMin, kMin}, {kMax, kMax}, {kMin, kMin}, {0, kMax}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.source);
    source.GetComponent<IntValue>()->value = s.source;
    RunFrames(1);
    EXPECT_EQ(IntOf(change), s.expected);
  }
}

TEST_F(ValueNodesInGame, MoveTowardsStepsByTheRateAndLandsExactlyOnTheTarget) {
  struct Case {
    float start, target, rate, delta;
    std::vector<float> afterEachFrame;
  };
  // A step is rate times frame time. In the third row that is 8 * 0.25 = 2, so 3 goes to 1, then
  // to -1, and stays there. A rate of 0 never moves.
  const Case cases[] = {
      {9.5f, 10, 1, 0.25f, {9.75f, 10, 10}},
      {9.5f, 10, 1, 0.1f, {9.6f, 9.7f, 9.8f}},
      {3, -1, 8, 0.25f, {1, -1, -1}},
      {2, 7, 0, 0.25f, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " toward " << c.target);
    // The targets in the table are whole numbers, so the cast loses nothing, and the float
    // follower is shown to accept an int target.
    engine::GameObject& target = MakeInt("Target", static_cast<std::int32_t>(c.target));
    engine::GameObject& follower = MakeFloat("Follower", c.start);
    auto& move = follower.AddComponent<FloatMoveTowardsValue>();
    move.targetFloatObject = &target;
    move.maxDeltaPerSecond = c.rate;
    for (float expected : c.afterEachFrame) {
      RunFrames(1, c.delta);
      // Steps of 0.1 have no exact binary form and their rounding adds up, hence the tolerance.
      // Rows that reach their target are compared exactly below.
      EXPECT_NEAR(FloatOf(follower), expected, 1e-5);
    }
    if (c.afterEachFrame.back() == c.target) {
      EXPECT_EQ(FloatOf(follower), c.target) << "lands exactly";
    }
    move.SetEnabled(false);
  }
}

class ValueNodesInFiles : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    testing::RegisterTypesOnce(testing::kFrameworkTypes);
    testing::RegisterTypesOnce({nullptr, &RegisterScenesComponents});
    testing::RegisterTypesOnce({&RegisterLogicValuesSystems, &RegisterLogicValuesComponents});
  }
  // Wraps component JSON in the second of two objects. In the text passed in, a ref of 1 means In,
  // which holds the float 2, and a ref of 2 means Node itself.
  static std::string Scene(const std::string& components) {
    return R"({"objects": [{"id": 1, "name": "In", "components": [{"type": "FloatValue", "value": 2}]},
                           {"id": 2, "name": "Node", "components": [)" +
           components + "]}]}";
  }
};

TEST_F(ValueNodesInFiles, ReadsTheNodesAndRefusesBadFieldsNamingThem) {
  std::filesystem::create_directories(folder.path() / "curves");
  // The stream is a temporary that closes at the end of the statement, so the curve is fully
  // written before the scene that names it is loaded. Its tangents equal the slope 10 / 5, which
  // makes it the line value = 2 * time.
  std::ofstream(folder.path() / "curves/double.json") << R"({"keys": [{"time": 0, "value": 0, "outTangent": 2},
                                                                       {"time": 5, "value": 10, "inTangent": 2}]})";
  Write(Scene(R"({"type": "IntValue"},
                 {"type": "MapValueWithCurve", "inputObject": {"ref": 1}, "curve": {"asset": "curves/double.json"}},
                 {"type": "DoMath", "sourceObject1": {"ref": 1}, "sourceObject2": {"ref": 2}, "operation": "Divide"},
                 {"type": "ValueMappingComponent", "valueMapping": {"inputRange": {"min": 0, "max": 4},
                                                                    "outputRange": {"min": 1, "max": 2}}},
                 {"type": "FloatRangeComponent", "range": {"min": -1, "max": 1}},
                 {"type": "FloatMoveTowardsValue", "targetFloatObject": {"ref": 1}, "maxDeltaPerSecond": 3})"));
  engine::Scene& loaded = Load();
  // Roots keep the order of the file, so index 0 is In and index 1 is Node.
  const engine::GameObject& node = loaded.GetRoot(1);
  EXPECT_FLOAT_EQ(node.GetComponent<MapValueWithCurve>()->curve.Evaluate(1.25f), 2.5f);
  EXPECT_EQ(node.GetComponent<DoMath>()->operation, DoMath::Operation::Divide);
  EXPECT_EQ(node.GetComponent<DoMath>()->sourceObject1.get(), &loaded.GetRoot(0));
  EXPECT_FLOAT_EQ(node.GetComponent<ValueMappingComponent>()->valueMapping.outputRange.max, 2);
  EXPECT_FLOAT_EQ(node.GetComponent<FloatRangeComponent>()->range.min, -1);
  EXPECT_FLOAT_EQ(node.GetComponent<FloatMoveTowardsValue>()->maxDeltaPerSecond, 3);

  // Each row pairs a scene with text expected in its error, which names the field so that an
  // author can find it. Key times must strictly rise, and 2147483648 is one more than an int32 can
  // hold.
  const std::vector<testing::Refusal<>> rows = {
      {Scene(R"({"type": "MapValueWithCurve", "curve": {"keys": []}})"),
       "component 'MapValueWithCurve': field 'curve.keys': a curve needs at least one key"},
      {Scene(R"({"type": "MapValueWithCurve", "curve": {"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 0}]}})"),
       "field 'curve': keys[1].time 0 is not after keys[0].time 1"},
      {Scene(R"({"type": "MapValueWithCurve", "curve": {"asset": "curves/none.json"}})"), "curves/none.json"},
      {Scene(R"({"type": "DoMath", "operation": "Power"})"), "field 'operation': 'Power' is not one of"},
      {Scene(R"({"type": "IntValueLimiter", "maxCount": 2147483648})"), "field 'maxCount': 2147483648 is out of range"},
      {Scene(R"({"type": "FloatMoveTowardsValue", "maxDeltaPerSecond": -1})"), "field 'maxDeltaPerSecond'"},
      {Scene(R"({"type": "ValueMappingComponent", "valueMapping": {"inputRange": {"min": 0, "max": "Infinity"}}})"),
       "field 'valueMapping.inputRange': inf is out of range"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(rows, [&](const std::string& text) {
    Write(text);
    Load();
  });
}

}  // namespace
}  // namespace kestrune
