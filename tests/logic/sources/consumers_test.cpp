/*
 * Wires each consumer node to an object holding a FloatValue or IntValue, runs frames, and reads
 * the component that the node writes: a spawn count, a group target, a position, a scene angle or
 * a camera zoom target. Most objects are reused from step to step, so a target still holds the
 * previous result when the next frame starts. The refusal checks rely on this: after a good frame
 * the value becomes NaN, and the target has to keep what that good frame wrote. A LogCapture has
 * to exist before the frame whose message it is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "characters/spawning/spawn_components.h"
#include "engine/platform/log.h"
#include "geometry/components/positions/position_2d.h"
#include "logic/sources/float_value_consumers.h"
#include "characters/spawners/count_keepers.h"
#include "logic/sources/int_value_to_keep_group_count.h"
#include "logic/sources/int_value_to_spawn_count.h"
#include "presentation/camera/camera_zoom_spring.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/logic/sources/sources_fixture.h"

namespace kestrune {
namespace {

class Consumers : public testing::SourcesFixture {};

// Set copies the count, Add adds it every frame and holds at the int limits.
TEST_F(Consumers, IntValueToSpawnCountSetsOrAdds) {
  // One source serves all rows. Each row overwrites its value before running, so the initial 1 is
  // never what a row depends on.
  IntValue& source = MakeInt("Source", 1);
  struct Row {
    IntValueToSpawnCount::Mode mode;
    int start, source;
    std::vector<int> frames;
  };
  using Mode = IntValueToSpawnCount::Mode;
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // The second Set frame shows that the count is copied and does not accumulate. Adding -3 to 4
  // gives 1, then -2. From kMax - 1 the first frame lands exactly on the limit and the second
  // would pass it; from kMin + 1, adding -5 would already pass the limit in the first frame.
  const std::vector<Row> rows = {{Mode::Set, 5, 1, {1, 1}},
                                 {Mode::Add, 0, 1, {1, 2, 3}},
                                 {Mode::Add, 4, -3, {1, -2}},
                                 {Mode::Add, kMax - 1, 1, {kMax, kMax}},
                                 {Mode::Add, kMin + 1, -5, {kMin, kMin}}};
  for (const Row& row : rows) {
    engine::GameObject& spawner = Make("Spawner");
    auto& count = spawner.AddComponent<SpawnCount>();
    count.count = row.start;
    auto& node = spawner.AddComponent<IntValueToSpawnCount>();
    node.sourceObject = &source.gameObject();
    node.mode = row.mode;
    source.value = row.source;
    for (std::size_t i = 0; i < row.frames.size(); ++i) {
      RunFrames(1);
      EXPECT_EQ(count.count, row.frames[i]) << "start " << row.start << ", frame " << i;
    }
    // The spawner goes before the next row changes the shared source, so only one node is running
    // at a time. The references count and node are dead after this call.
    engine::DestroyImmediate(spawner);
  }
}

// The target follows the value every frame; an object without a KeepGroupCount is refused.
TEST_F(Consumers, IntValueToKeepGroupCountCopiesTheTarget) {
  IntValue& source = MakeInt("Source", 4);
  engine::GameObject& spawner = Make("Spawner");
  auto& keeper = spawner.AddComponent<KeepGroupCount>();
  spawner.AddComponent<IntValueToKeepGroupCount>().sourceObject = &source.gameObject();
  RunFrames(1);
  EXPECT_EQ(keeper.targetCount, 4);
  // A negative target is passed on as it is, with no clamp to 0.
  source.value = -3;
  RunFrames(1);
  EXPECT_EQ(keeper.targetCount, -3);

  // The bare object is added only now, so the copies checked above ran without a refused node
  // beside them.
  engine::GameObject& bare = Make("Bare");
  bare.AddComponent<IntValueToKeepGroupCount>().sourceObject = &source.gameObject();
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IntValueToKeepGroupCount on Bare needs a KeepGroupCount"))
      << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// The value is clamped to 0..1 between the two points; a Position2D takes x and y, else the
// transform takes the point; an undefined value is refused and leaves the position.
TEST_F(Consumers, LerpPositionPlacesBetweenTheTargets) {
  FloatValue& t = MakeFloat("T");
  engine::GameObject& marked = Make("Marked");
  auto& position = marked.AddComponent<Position2D>();
  engine::GameObject& plain = Make("Plain");
  for (engine::GameObject* object : {&marked, &plain}) {
    auto& node = object->AddComponent<FloatValueLerpPosition>();
    node.floatValueObject = &t.gameObject();
    // The z values differ as well, so the plain object also proves the depth. At 0.25 the point is
    // (0 + 0.25 x 4, 0 + 0.25 x 8, 2 + 0.25 x 4) = (1, 2, 3).
    node.targetPosition1 = {0, 0, 2};
    node.targetPosition2 = {4, 8, 6};
  }
  struct Row {
    float t;
    glm::vec3 expected;
  };
  const std::vector<Row> rows = {{0.25f, {1, 2, 3}}, {1.5f, {4, 8, 6}}, {-1, {0, 0, 2}}, {INFINITY, {4, 8, 6}}};
  for (const Row& row : rows) {
    t.value = row.t;
    RunFrames(1);
    EXPECT_EQ(position.position, glm::vec2(row.expected)) << row.t;
    EXPECT_EQ(plain.transform().position(), row.expected) << row.t;
  }
  // The last row left both objects at the second point, so (4, 8) below is the position kept from
  // that frame.
  t.value = std::numeric_limits<float>::quiet_NaN();
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FloatValueLerpPosition on Marked"));
  EXPECT_EQ(position.position, glm::vec2(4, 8));
}

TEST_F(Consumers, FloatValueBecomesTheSceneAngle) {
  FloatValue& angle = MakeFloat("Angle", 135);
  engine::GameObject& level = Make("Level");
  auto& state = level.AddComponent<SceneState_Angle>();
  engine::GameObject& node = Make("Node");
  // The node does not hold the angle state itself. It reaches the SceneState_Angle on Level
  // through this reference, while the number comes from floatValueObject.
  node.AddComponent<GameSceneReference>().sceneObject = &level;
  node.AddComponent<FloatValueToSceneAngle>().floatValueObject = &angle.gameObject();
  RunFrames(1);
  EXPECT_EQ(state.angle, 135);

  angle.value = NAN;
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a finite number"));
  EXPECT_EQ(state.angle, 135);
}

// The zoom target is the point of the range at the value (float or int) clamped to 0..1; the
// default range always gives 1.
TEST_F(Consumers, FloatValueToZoomInterpolatesTheRange) {
  FloatValue& f = MakeFloat("F");
  IntValue& i = MakeInt("I");
  struct Row {
    engine::GameObject* source;
    FloatRange range;
    float value;
    float expected;
  };
  // Halfway through 1..3 is 1 + 0.5 x 2 = 2, and -2 is clamped to 0, which gives 1. A range may
  // run downwards: 2..0.5 at 1 ends at 0.5.
  const std::vector<Row> rows = {{&f.gameObject(), {1, 1}, 0.3f, 1},  {&f.gameObject(), {1, 1}, 7, 1},
                                 {&f.gameObject(), {1, 3}, 0.5f, 2},  {&f.gameObject(), {1, 3}, -2, 1},
                                 {&f.gameObject(), {2, 0.5f}, 1, 0.5f}, {&i.gameObject(), {1, 3}, 1, 3},
                                 {&i.gameObject(), {1, 3}, 0, 1}};
  engine::GameObject& camera = Make("Camera");
  auto& spring = camera.AddComponent<CameraZoomSpring>();
  auto& node = camera.AddComponent<FloatValueToZoom>();
  for (const Row& row : rows) {
    node.floatValueObject = row.source;
    node.zoomRange = row.range;
    f.value = row.value;
    // Both sources are written in each row, but the node reads only the one it points at. The cast
    // drops fractions, so the int rows use just 0 and 1.
    i.value = static_cast<int>(row.value);
    // No row expects -1, so a result left over from the row before cannot pass for a new one.
    spring.targetZoom = -1;
    RunFrames(1);
    EXPECT_FLOAT_EQ(spring.targetZoom, row.expected) << row.range.min << ".." << row.range.max << " at " << row.value;
  }
  // The last row read the IntValue, which cannot hold NaN, so the node is pointed back at the
  // float. That row left the target at 1, which is the value that has to survive.
  node.floatValueObject = &f.gameObject();
  f.value = NAN;
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FloatValueToZoom on Camera"));
  EXPECT_FLOAT_EQ(spring.targetZoom, 1);
}

}  // namespace
}  // namespace kestrune
