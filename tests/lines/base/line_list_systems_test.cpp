/*
 * Tests the systems that keep a line's parallel lists of positions, lengths, widths, normal
 * offsets and tangents in step. Most tests set the lists by hand, run frames and compare the
 * results, which covers list sizes, measured lengths, offset points and recomputed tangents.
 * Others call the offset and tangent systems directly, to compare thread counts or to look at the
 * moved mark without the rest of the frame. The last one checks how input velocities decay over
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/platform/jobs.h"
#include "engine/platform/log.h"
#include "lines/base/line_input_state.h"
#include "lines/base/line_lists.h"
#include "tests/lines/lines_fixture.h"

namespace kestrune {
namespace {

using Vecs = std::vector<glm::vec3>;

class LineListSystems : public testing::LinesFixture {};

TEST_F(LineListSystems, ListsFollowThePointCountEveryFrame) {
  engine::GameObject& line = MakeLine("Line", Vecs(5, glm::vec3(0)));
  line.GetComponent<LineWidth>()->widths = {7};
  RunFrames(1);
  // The counts shrink to 0 before growing to 3. The width 7 set above survives down to one point
  // and is dropped at none, which is why the final widths are all zero.
  for (std::size_t points : {5u, 2u, 1u, 0u, 3u}) {
    SCOPED_TRACE(points);
    line.GetComponent<LinePositions>()->positions.resize(points);
    RunFrames(1);
    EXPECT_EQ(line.GetComponent<LineLength>()->lengthsAlongLine.size(), points);
    EXPECT_EQ(line.GetComponent<LineWidth>()->widths.size(), points);
    EXPECT_EQ(line.GetComponent<LineNormalOffsets>()->normalOffsets.size(), points);
  }
  // Growing appends zeros; what was there stays.
  EXPECT_EQ(line.GetComponent<LineWidth>()->widths, (std::vector<float>{0, 0, 0}));
}

TEST_F(LineListSystems, LengthsAreMeasuredOnlyAfterARebuild) {
  engine::GameObject& line = MakeLine("Line", {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
  auto& length = *line.GetComponent<LineLength>();
  length.requiresLengthUpdate = true;
  RunFrames(1);
  // The lengths are running totals: the first segment (3, 4) measures 5, the second adds 12, and
  // the last entry equals the line's length.
  EXPECT_EQ(length.lengthsAlongLine, (std::vector<float>{0, 5, 17}));
  EXPECT_EQ(length.length, 17);
  EXPECT_FALSE(length.requiresLengthUpdate);

  // The line would now measure 1 plus about 12.7, but without the flag the old total of 17 stays.
  line.GetComponent<LinePositions>()->positions[1] = {0, 1, 0};
  RunFrames(1);
  EXPECT_EQ(length.length, 17);  // not flagged: kept

  // An emptied line that is flagged must end at length 0 rather than keep its last total.
  line.GetComponent<LinePositions>()->positions.clear();
  length.requiresLengthUpdate = true;
  RunFrames(1);
  EXPECT_TRUE(length.lengthsAlongLine.empty());
  EXPECT_EQ(length.length, 0);
}

TEST_F(LineListSystems, AListWithoutPointsIsTheScenesFaultAndIsLogged) {
  engine::LogCapture log;
  Make("Loose").AddComponent<LineLength>();
  Make("LooseWidth").AddComponent<LineWidth>();
  // The companions that the combined walks need are simply skipped.
  Make("Offsets").AddComponent<LineNormalOffsets>().normalOffsets = {1, 2};
  // A sound line after the faulty ones is still kept in shape.
  engine::GameObject& sound = MakeLine("Sound", Vecs(3, glm::vec3(0)));
  RunFrames(1);
  EXPECT_EQ(sound.GetComponent<LineLength>()->lengthsAlongLine.size(), 3u);
  EXPECT_EQ(sound.GetComponent<LineWidth>()->widths.size(), 3u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Loose needs a LinePositions")) << log.Count(engine::LogLevel::Error);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LooseWidth needs a LinePositions"));
  // Exactly two errors: one for each list without positions, and none for the object that has only
  // offsets.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(LineListSystems, OffsetsMovePointsAlongTheirNormalsAndInteriorTangentsFollow) {
  engine::GameObject& line = MakeLine("Line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  line.GetComponent<LineTangents>()->tangents = Vecs(4, {1, 0, 0});
  RunFrames(1);  // sizes the offsets
  // The normal of (1, 0) is (0, -1): a positive offset moves a point to the right of travel.
  line.GetComponent<LineNormalOffsets>()->normalOffsets = {0, 2, 0, 0};
  line.GetComponent<LineTangents>()->tangents = Vecs(4, {1, 0, 0});
  RunFrames(1);
  const Vecs& positions = line.GetComponent<LinePositions>()->positions;
  // Point 1 moves by 2 along (0, -1), from (1, 0) to (1, -2); points with offset 0 stay where they
  // are.
  EXPECT_EQ(positions, (Vecs{{0, 0, 0}, {1, -2, 0}, {2, 0, 0}, {3, 0, 0}}));
  // Interior tangents run from the previous point to the next one after the offsets are applied.
  // Point 2 therefore turns although its own offset is 0, because its neighbour moved.
  const Vecs& tangents = line.GetComponent<LineTangents>()->tangents;
  EXPECT_EQ(tangents[0], glm::vec3(1, 0, 0));  // the ends keep theirs
  EXPECT_EQ(tangents[3], glm::vec3(1, 0, 0));
  EXPECT_EQ(tangents[1], glm::vec3(1, 0, 0));  // from (0,0) to (2,0)
  EXPECT_NEAR(tangents[2].x, 1 / std::sqrt(2.0f), 1e-6f);  // from (1,-2) to (3,0)
  EXPECT_NEAR(tangents[2].y, 1 / std::sqrt(2.0f), 1e-6f);

  // Coinciding neighbours give a zero tangent, not NaN; lists of other sizes are not overrun.
  line.GetComponent<LinePositions>()->positions = {{0, 0, 0}, {5, 5, 0}, {0, 0, 0}};
  // Equal offsets along equal tangents shift the points alike, so points 0 and 2 still coincide
  // and the direction at point 1 has no length to normalise. Five offsets and four tangents for
  // three points are the sizes that do not match.
  line.GetComponent<LineNormalOffsets>()->normalOffsets = {1, 1, 1, 1, 1};
  line.GetComponent<LineTangents>()->tangents = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  RunFrames(1);
  EXPECT_EQ(line.GetComponent<LineTangents>()->tangents[1], glm::vec3(0));
}

// Many wavy lines with offsets, through the offset and tangent jobs.
std::pair<std::vector<Vecs>, std::vector<Vecs>> RunJobs(std::vector<engine::GameObject*>& lines, int threads) {
  // The limit is tied to this object's scope, so both systems below run under it.
  engine::WorkerLimit limit(threads);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // Every line gets a different length, from 100 points for the first to 507 for the twelfth, so
    // the work is uneven.
    const int count = 100 + static_cast<int>(l) * 37;
    Vecs points, tangents;
    std::vector<float> offsets;
    for (int i = 0; i < count; ++i) {
      points.push_back({i * 0.25f, std::sin(i * 0.3f + l) * 3, 0});
      tangents.push_back(glm::normalize(glm::vec3(1, std::cos(i * 0.3f + l), 0)));
      offsets.push_back(std::sin(i * 0.17f) * 0.4f);
    }
    // All three lists are written afresh on each call, since applying the offsets changes
    // positions in place and a second run would otherwise start from moved points.
    lines[l]->GetComponent<LinePositions>()->positions = points;
    lines[l]->GetComponent<LineTangents>()->tangents = tangents;
    lines[l]->GetComponent<LineNormalOffsets>()->normalOffsets = offsets;
  }
  LineNormalOffsets::ApplyToPosSys apply;
  LineTangents::GenerateFromPositionsSys generate;
  // Offsets go first, because the tangents have to be derived from the moved positions.
  apply.OnUpdate();
  generate.OnUpdate();
  std::pair<std::vector<Vecs>, std::vector<Vecs>> out;
  for (engine::GameObject* line : lines) {
    out.first.push_back(line->GetComponent<LinePositions>()->positions);
    out.second.push_back(line->GetComponent<LineTangents>()->tangents);
  }
  return out;
}

TEST_F(LineListSystems, OffsetAndTangentJobsDoNotDependOnTheThreadCount) {
  std::vector<engine::GameObject*> lines;
  for (int i = 0; i < 12; ++i) lines.push_back(&MakeLine("Line" + std::to_string(i)));
  const auto one = RunJobs(lines, 1);
  const auto eight = RunJobs(lines, 8);
  // The comparison is exact, without a tolerance: the thread count may not change even the last
  // bit of a coordinate.
  EXPECT_EQ(one, eight);
  EXPECT_NE(one.first[3][10], glm::vec3(10 * 0.25f, std::sin(10 * 0.3f + 3) * 3, 0));  // moved
}

// The meshes rebuild a line that says its points moved without comparing; only an offset
// other than 0 says so, and only for this frame.
TEST_F(LineListSystems, NormalOffsetsMarkTheLinesTheyMoved) {
  struct Row {
    std::vector<float> offsets;
    bool moved;
  } rows[] = {{{0, 0, 0}, false}, {{0, 0.25f, 0}, true}, {{-0.5f, 0, 0}, true}, {{}, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.offsets.size() << " offsets, moved " << r.moved);
    engine::GameObject& line = MakeLine("Line", Vecs(3, glm::vec3(0)));
    line.GetComponent<LineTangents>()->tangents = Vecs(3, glm::vec3(1, 0, 0));
    // No frame runs here, so the empty list of the last row reaches the system as it is, with
    // three points and no offsets.
    line.GetComponent<LineNormalOffsets>()->normalOffsets = r.offsets;
    LineNormalOffsets::ApplyToPosSys apply;
    apply.OnUpdate();
    // A line that was not moved keeps -1, which cannot be mistaken for the current frame.
    const std::int64_t want = r.moved ? engine::Clock::framesSinceLaunch() : -1;
    EXPECT_EQ(line.GetComponent<LinePositions>()->movedOnFrame, want);
    // Each row builds its own line, so this one is removed before the next row runs the system.
    engine::DestroyImmediate(line);
  }
}

TEST_F(LineListSystems, InputVelocitiesFadeTowardZero) {
  auto& state = Make("Line").AddComponent<LineInputState>();
  state.startInputVelocity = {3, 4};
  state.endInputVelocity = {0.2f, 0};
  RunFrames(1, 1.0 / 60);  // 30 per second: 0.5 this frame
  // The speed drops from 5 to 4.5 while the direction stays, which scales (3, 4) by 0.9 to (2.7,
  // 3.6).
  EXPECT_NEAR(state.startInputVelocity.x, 2.7f, 1e-5f);
  EXPECT_NEAR(state.startInputVelocity.y, 3.6f, 1e-5f);
  EXPECT_EQ(state.endInputVelocity, glm::vec2(0, 0));  // closer than a step: lands on zero
  // The remaining 4.5 takes nine more frames at 0.5 each; the extra frames show that the velocity
  // stays at zero and does not overshoot.
  RunFrames(20, 1.0 / 60);
  EXPECT_EQ(state.startInputVelocity, glm::vec2(0, 0));
}

}  // namespace
}  // namespace kestrune
