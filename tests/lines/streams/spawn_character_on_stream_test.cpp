#include "lines/streams/spawn_character_on_stream.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "characters/states/character_state_walk_run.h"
#include "engine/platform/log.h"
#include "framework/system/component_fsm.h"
#include "lines/streams/force_buffer_force_stream.h"
#include "scenes/values/float_range_component.h"
#include "tests/lines/streams/streams_fixture.h"

namespace kestrune {
namespace {

class SpawnOnStream : public testing::StreamsFixture {
 protected:
  // A stream toward +y through (1, 0) whose range runs from -4 to 6 along it, and a spawner onto it.
  void SetUp() override {
    StreamsFixture::SetUp();
    stream = &StreamGroup("Stream", {1, 0}, {0, 1});
    stream->AddComponent<FloatRangeComponent>().range = {-4, 6};
    stream->AddComponent<ForceBufferForce_Stream>();
    spawner = &MakeSpawner("Spawner");
    on = &spawner->AddComponent<SpawnCharacterOnStream>();
    on->directionObject = stream;
    on->normalizedPos = 0.25f;  // 2.5 units up from the range's start: y = -1.5
    count = &spawner->AddComponent<SpawnCount>();
  }
  engine::GameObject* stream = nullptr;
  engine::GameObject* spawner = nullptr;
  SpawnCharacterOnStream* on = nullptr;
  SpawnCount* count = nullptr;
};

// Three kids at one place along the stream, each within normalForceRange.max (1.5) of its axis,
// looking and already running down it; the count is spent.
TEST_F(SpawnOnStream, ABatchSharesItsPlaceAlongTheStreamAndRunsAtOnce) {
  count->count = 3;
  SpawnCharacterOnStream::Sys().OnUpdate();
  EXPECT_EQ(count->count, 0);
  const auto points = ChildPoints(*spawner);
  ASSERT_EQ(points.size(), 3u);
  for (const glm::vec2 p : points) {
    EXPECT_NEAR(p.y, -1.5f, 1e-4f);
    EXPECT_LE(std::fabs(p.x - 1), 1.5f);
  }
  for (const engine::GameObject* kid : GroupOf(*spawner).children()) {
    const Character& c = *kid->GetComponent<Character>();
    EXPECT_NEAR(c.animationPlayerDirection()->lookDirectionAngle, 90.0f, 1e-4f);
    EXPECT_TRUE(c.animationFsm.ref().IsInState<CharacterStateWalkRun>()) << kid->name() << " runs in its spawn frame";
  }
}

// A negative count makes nobody and is set to 0; a count of a billion is capped with one error.
TEST_F(SpawnOnStream, CountsOutOfReachAreSpentOrCapped) {
  count->count = -5;
  SpawnCharacterOnStream::Sys system;
  system.OnUpdate();
  EXPECT_EQ(count->count, 0);
  EXPECT_EQ(GroupOf(*spawner).childCount(), 0);
  engine::LogCapture log;
  count->count = 1'000'000'000;
  system.OnUpdate();
  EXPECT_EQ(count->count, 0);
  EXPECT_EQ(GroupOf(*spawner).childCount(), SpawnerRun::kMaxSpawnsPerUpdate);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// A stream object without its range is a failure logged once, naming the spawner.
TEST_F(SpawnOnStream, AStreamWithoutItsRangeIsReported) {
  engine::DestroyImmediate(*stream->GetComponent<FloatRangeComponent>());
  count->count = 2;
  engine::LogCapture log;
  SpawnCharacterOnStream::Sys system;
  system.OnUpdate();
  system.OnUpdate();
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FloatRangeComponent"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Spawner"));
  EXPECT_EQ(GroupOf(*spawner).childCount(), 0);
}

}  // namespace
}  // namespace kestrune
