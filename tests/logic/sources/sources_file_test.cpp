/*
 * Writes small scene files as JSON, loads them, and checks what the loader makes of the component
 * fields. One test reads numbers, enum names, ranges and object references back from the loaded
 * objects. The other feeds one bad field at a time and expects an AssetFileError that names it.
 * The component types have to be registered before a load, since the files refer to them by type
 * name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "geometry/components/geometry_systems.h"
#include "logic/sources/count_sources.h"
#include "logic/sources/float_value_consumers.h"
#include "logic/sources/int_value_to_spawn_count.h"
#include "logic/sources/position_sources.h"
#include "logic/sources/sources_systems.h"
#include "logic/sources/stopwatch.h"
#include "logic/sources/time_counter.h"
#include "presentation/camera/presentation_systems.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class SourcesFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // SetUp runs for each test, but a function-local static is initialised only on the first call,
    // so the types are registered once per process.
    static const bool registered = [] {
      RegisterScenesComponents();
      RegisterSourcesComponents();
      return true;
    }();
    (void)registered;
  }
  engine::Scene& LoadObjects(const std::string& objects) {
    // The argument is the inside of the objects array, so several objects can be passed, separated
    // by commas and without the brackets.
    Write(R"({"objects": [)" + objects + "]}");
    return Load();
  }
};

TEST_F(SourcesFile, NodesLoadWithTheirFields) {
  // References go by id, not by name or position. Counter points at itself with ref 1, and Edge
  // points at the other object with the same number.
  engine::Scene& scene = LoadObjects(R"(
    {"id": 1, "name": "Counter", "components": [
      {"type": "IntValue"}, {"type": "TimeCounter", "tickInterval": 0.5},
      {"type": "TimeCounterToIntValue"}, {"type": "IntValueToSpawnCount", "sourceObject": {"ref": 1}, "mode": "Add"}]},
    {"id": 2, "name": "Edge", "components": [
      {"type": "FloatValue"}, {"type": "RectToFloatValue", "sourceObject": {"ref": 1}, "valueSource": "yMax"},
      {"type": "PositionToFloatValue", "axis": "Z"}, {"type": "Stopwatch", "speed": -2},
      {"type": "FloatValueToZoom", "zoomRange": {"min": 1, "max": 2.5}},
      {"type": "LastInputTime"}]})");
  // The lookups below index both roots, so a wrong count has to end the test here instead of being
  // recorded and passed over. Roots come in file order: Counter is 0 and Edge is 1.
  ASSERT_EQ(scene.rootCount(), 2);
  const engine::GameObject* counter = &scene.GetRoot(0);
  const engine::GameObject* edge = &scene.GetRoot(1);
  EXPECT_EQ(counter->GetComponent<TimeCounter>()->tickInterval, 0.5f);
  EXPECT_EQ(counter->GetComponent<IntValueToSpawnCount>()->mode, IntValueToSpawnCount::Mode::Add);
  // The reference resolves to the loaded object itself, even though it names the object that
  // contains it.
  EXPECT_EQ(counter->GetComponent<IntValueToSpawnCount>()->sourceObject.get(), counter);
  EXPECT_EQ(edge->GetComponent<RectToFloatValue>()->valueSource, RectToFloatValue::RectValueSource::yMax);
  EXPECT_EQ(edge->GetComponent<RectToFloatValue>()->sourceObject.get(), counter);
  EXPECT_EQ(edge->GetComponent<PositionToFloatValue>()->axis, PositionToFloatValue::Axis::Z);
  EXPECT_EQ(edge->GetComponent<Stopwatch>()->speed, -2);
  EXPECT_EQ(edge->GetComponent<FloatValueToZoom>()->zoomRange, FloatRange(1, 2.5f));
}

TEST_F(SourcesFile, BadFieldsAreRefusedByName) {
  // Non-finite numbers are written as strings because JSON has no literal for them. Others are
  // finite but outside the accepted range: 1e30 would still fit a float, and 2147483648 is one
  // more than the largest 32-bit int. Unknown enum names and ref 99, an id that the file does not
  // define, are refused in the same way.
  const testing::Refusal<> cases[] = {
      {R"({"type": "Stopwatch", "speed": "NaN"})", "speed"},
      {R"({"type": "StopwatchSelectSpeed", "speedIfTrue": 1e30})", "speedIfTrue"},
      {R"({"type": "TimeCounter", "tickInterval": "Infinity"})", "tickInterval"},
      {R"({"type": "TimeCounter", "timeUntilNextTick": -1e12})", "timeUntilNextTick"},
      {R"({"type": "TimeCounter", "tick": 2147483648})", "tick"},
      {R"({"type": "PositionToFloatValue", "axis": "W"})", "axis"},
      {R"({"type": "RectToFloatValue", "valueSource": "xMid"})", "valueSource"},
      {R"({"type": "RectanglePackingCountToInt", "radius": -1})", "radius"},
      {R"({"type": "CalculateDistance", "point1": [0, "NaN"]})", "point1"},
      {R"({"type": "IntValueToSpawnCount", "mode": "Multiply"})", "mode"},
      {R"({"type": "FloatValueLerpPosition", "targetPosition2": [0, 0, 1e9]})", "targetPosition2"},
      {R"({"type": "FloatValuesToRange", "padding": "-Infinity"})", "padding"},
      {R"({"type": "FloatValueToZoom", "zoomRange": {"min": -1, "max": 2}})", "zoomRange"},
      {R"({"type": "LastInputTimeToFloat", "inputObject": {"ref": 99}})", "inputObject"},
      {R"({"type": "FloatRangeComponent", "range": {"min": 0, "max": "NaN"}})", "range"},
      {R"({"type": "LastInputTime", "lastInputTime": 1e20})", "lastInputTime"},
  };
  // Each row becomes a scene of one object with one component, so an error cannot come from a
  // neighbouring component.
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    LoadObjects(std::string(R"({"id": 1, "name": "A", "components": [)") + component + "]}");
  });
}

}  // namespace
}  // namespace kestrune
