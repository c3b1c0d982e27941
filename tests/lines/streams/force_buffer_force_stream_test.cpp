#include "lines/streams/force_buffer_force_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/movement/step_sequence_collection.h"
#include "engine/platform/log.h"
#include "geometry/math/perlin_utils.h"
#include "physics/forces/force_buffer.h"
#include "tests/lines/streams/streams_fixture.h"

namespace kestrune {
namespace {

// The sideways jitter the force adds at x for random value 0, along the normal n = (0, -1) of a
// stream toward +x: taken off so the rows can state the drive and the pull alone.
glm::vec2 Jitter(glm::vec2 x) { return 50.0f * (PerlinUtils::Noise(x.x / 40.0f, x.y / 40.0f) - 0.5f) * glm::vec2(0, -1); }

// A stream toward +x through the origin with the default ranges; its right side is y < 0.
struct ForceRow {
  const char* what;
  glm::vec2 position;
  glm::vec2 velocity;
  bool fromLeft;
  float drive;  // along the stream
  float pull;   // toward the axis (+y on the right side, -y on the left)
};

TEST(StreamForce, DriveAndPullFollowTheSideDistance) {
  const ForceRow rows[] = {
      {"on the axis: full drive, no pull", {0, 0}, {0, 0}, true, 300, 0},
      {"2.25 right: half the pull", {0, -2.25f}, {0, 0}, true, 300, 50},
      {"1.5 right: no pull", {0, -1.5f}, {0, 0}, true, 300, 0},
      {"1 left: no pull", {4, 1}, {0, 0}, true, 300, 0},
      {"3 right: the full pull", {0, -3}, {0, 0}, true, 300, 100},
      {"3 left: the full pull", {-7, 3}, {0, 0}, true, 300, 100},
      {"5 left: less drive", {-7, 5}, {0, 0}, true, 300 * 5 / 7.0f, 100},
      {"6.5 right: half the drive", {0, -6.5f}, {0, 0}, true, 150, 100},
      {"10 right: no drive", {0, -10}, {0, 0}, true, 0, 100},
      {"at the target speed: no drive", {0, 0}, {3, 0}, true, 0, 0},
      {"faster than it: braked", {0, 0}, {4, 0}, true, -100, 0},
      {"left side off, 20 left: full drive, no pull", {0, 20}, {0, 0}, false, 300, 0},
  };
  ForceBufferForce_Stream defaults;
  for (const ForceRow& row : rows) {
    StreamForceInput in = StreamForceUtils::InputOf(defaults, {1, 0}, {0, 0}, 3);
    in.forceFromLeft = row.fromLeft;
    const glm::vec2 F = StreamForceUtils::Force(in, row.position, row.velocity, 0) - Jitter(row.position);
    const float towardAxis = row.position.y < 0 ? F.y : -F.y;
    EXPECT_NEAR(F.x, row.drive, 1e-3f) << row.what;
    EXPECT_NEAR(towardAxis, row.pull, 1e-3f) << row.what;
  }
}

// The jitter is smooth noise per character: it moves only sideways, and two random values give
// two different pushes at one place.
TEST(StreamForce, JitterIsSidewaysAndDiffersPerCharacter) {
  ForceBufferForce_Stream defaults;
  const StreamForceInput in = StreamForceUtils::InputOf(defaults, {0, 1}, {0, 0}, 0);
  const glm::vec2 a = StreamForceUtils::Force(in, {0.3f, 5}, {0, 0}, 0.25f);
  const glm::vec2 b = StreamForceUtils::Force(in, {0.3f, 5}, {0, 0}, 0.75f);
  EXPECT_EQ(a.y, 0.0f);
  EXPECT_NE(a.x, b.x);
  EXPECT_LE(std::fabs(a.x), 50.0f);
}

class StreamForceSystem : public testing::StreamsFixture {};

// Two streams 12 apart: the coupling puts each drive's fading edge at the midline, 6 from each.
TEST_F(StreamForceSystem, TwoStreamsFadeTheirDriveAtTheMidline) {
  engine::GameObject& one = StreamGroup("One", {0, 6}, {1, 0});
  engine::GameObject& two = StreamGroup("Two", {0, -6}, {-1, 0});
  auto& s1 = one.AddComponent<ForceBufferForce_Stream>();
  auto& s2 = two.AddComponent<ForceBufferForce_Stream>();
  auto& coupling = Make("Coupling").AddComponent<SetStreamForceFadeDistFromGroupDistance>();
  coupling.group1ForceObject = &one;
  coupling.group2ForceObject = &two;
  SetStreamForceFadeDistFromGroupDistance::Sys().OnUpdateInstance(coupling);
  EXPECT_EQ(s1.streamForceRange, FloatRange(6, 3));
  EXPECT_EQ(s2.streamForceRange, FloatRange(6, 3));
  const StreamForceInput in = StreamForceUtils::InputOf(s1, {1, 0}, {0, 6}, 3);
  EXPECT_NEAR(StreamForceUtils::Force(in, {0, 0}, {0, 0}, 0).x, 0.0f, 1e-4f) << "at the midline";
  EXPECT_NEAR(StreamForceUtils::Force(in, {0, 3}, {0, 0}, 0).x, 300.0f, 1e-4f) << "3 from its own axis";
}

// The system drives every member of the group toward the fastest speed of the first one's gait;
// a direction of no length is reported once and moves nobody.
TEST_F(StreamForceSystem, TheSystemDrivesTheGroupAndRefusesADirectionOfNoLength) {
  engine::GameObject& stream = StreamGroup("Stream", {0, 0}, {1, 0});
  for (float x : {-2.0f, 0.0f, 2.0f}) Spawn({x, 0}, &stream);
  stream.AddComponent<ForceBufferForce_Stream>();
  auto& buffer = stream.AddComponent<ForceBuffer>();
  auto fill = [&] {
    buffer.Allocate(3);
    buffer.positions = {{-2, 0}, {0, 0}, {2, 0}};
    buffer.velocities.assign(3, glm::vec2(0));
  };
  fill();
  ForceBufferForce_Stream::Sys system;
  system.OnUpdate();
  const float top = StepSequenceCollectionUtils::GetPossibleMaxSpeed(*settings->steps);
  ASSERT_GT(top, 0);
  for (const glm::vec2 F : buffer.forces) EXPECT_NEAR(F.x, 100 * top, 1e-3f);

  stream.GetComponent<Direction2D>()->direction = {0, 0};
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    fill();
    system.OnUpdate();
    for (const glm::vec2 F : buffer.forces) EXPECT_EQ(F, glm::vec2(0));
  }
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ForceBufferForce_Stream on 'Stream': Direction2D.direction"));
}

}  // namespace
}  // namespace kestrune
