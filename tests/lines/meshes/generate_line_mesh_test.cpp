#include "lines/meshes/generate_line_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/loop/clock.h"
#include "engine/platform/jobs.h"
#include "engine/platform/log.h"
#include "lines/meshes/skip_frame_counter.h"
#include "tests/lines/meshes/line_mesh_fixture.h"

namespace kestrune::testing {
namespace {

using glm::vec2;
using glm::vec3;

class GenerateLineMeshTest : public LineMeshFixture {};

// Of an engine mesh (the strip writes there) or a GeneratedMeshData (the end mesh's hand-over).
template <class Vertices>
void ExpectVertices(const Vertices& data, const std::vector<vec3>& positions, const std::vector<vec2>& uvs) {
  ASSERT_EQ(data.positions.size(), positions.size());
  ASSERT_EQ(data.uvs.size(), uvs.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(data.positions[i].x, positions[i].x, 1e-6f);
    EXPECT_NEAR(data.positions[i].y, positions[i].y, 1e-6f);
    EXPECT_NEAR(data.positions[i].z, positions[i].z, 1e-6f);
    EXPECT_NEAR(data.uvs[i].x, uvs[i].x, 1e-6f);
    EXPECT_NEAR(data.uvs[i].y, uvs[i].y, 1e-6f);
  }
}

// Three points along x: wide, as wide as twice the padding, and half the padding (which moves the
// last point halfway back to its predecessor). The normal of a tangent (1, 0) points down.
TEST_F(GenerateLineMeshTest, StripVerticesOfAShortLine) {
  engine::GameObject& line = MakeLine({{0, 0, 0}, {2, 0, 0}, {4, 0, 0.5f}}, {2, 1, 0.25f}, 10);
  line.GetComponent<LineTangents>()->tangents = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  line.GetComponent<LineLength>()->lengthsAlongLine = {0, 2, 4};
  engine::GameObject& mesh = MakeMesh<GenerateLineMesh>(line);
  Frame();
  const engine::Mesh& data = *mesh.GetComponent<MeshData>()->mesh;
  ExpectVertices(data,
                 {{0, -1, 0}, {0, -0.75f, 0}, {0, -0.75f, 0}, {0, 0.75f, 0}, {0, 0.75f, 0}, {0, 1, 0},
                  {2, -0.5f, 0}, {2, -0.25f, 0}, {2, -0.25f, 0}, {2, 0.25f, 0}, {2, 0.25f, 0}, {2, 0.5f, 0},
                  {3, -0.125f, 0.25f}, {3, 0, 0.25f}, {3, 0, 0.25f}, {3, 0, 0.25f}, {3, 0, 0.25f}, {3, 0.125f, 0.25f}},
                 {{10, 0}, {10, 0.25f}, {10, 0.5f}, {10, 0.5f}, {10, 0.75f}, {10, 1},
                  {12, 0}, {12, 0.25f}, {12, 0.5f}, {12, 0.5f}, {12, 0.75f}, {12, 1},
                  {14, 0}, {14, 0.125f}, {14, 0.5f}, {14, 0.5f}, {14, 0.875f}, {14, 1}});
  // Two segments of three disconnected bands, the outer band first.
  ASSERT_EQ(data.indices.size(), 36u);
  EXPECT_THAT(std::vector<std::uint32_t>(data.indices.begin(), data.indices.begin() + 18),
              ::testing::ElementsAre(5, 11, 4, 10, 4, 11, 3, 9, 2, 8, 2, 9, 1, 7, 0, 6, 0, 7));
  EXPECT_EQ(data.indices[18], 11u);  // the second segment starts at the first point's pair 2 + 6
  EXPECT_TRUE(data.Valid());
  // Written straight into the engine mesh: nothing waits for the hand-over.
  const auto& handOver = *mesh.GetComponent<GeneratedMeshData>();
  EXPECT_TRUE(handOver.positions.empty() && handOver.uvs.empty() && handOver.triangles.empty());
  EXPECT_FALSE(handOver.verticesChanged || handOver.trianglesChanged);
}

// The second point's vertices for a width and a padding: how far it moved back toward the
// first point (at x = 0, from x = 1), its inner band's half-width and the inner v values.
TEST_F(GenerateLineMeshTest, NarrowPointsShrinkTowardTheirPredecessor) {
  struct Row {
    float width, padding;
    float x, innerHalf, v1, v4;
  } rows[] = {
      {1.0f, 0.5f, 1, 0.25f, 0.25f, 0.75f},   // wider than the padding: no shrink
      {0.5f, 0.5f, 1, 0, 0.25f, 0.75f},       // as wide as the padding: an empty centre band
      {0.25f, 0.5f, 0.5f, 0, 0.125f, 0.875f}, // half the padding: halfway back
      {0.0f, 0.5f, 0, 0, 0, 1},               // no width: onto the predecessor, v 0 0 .5 .5 1 1
      {0.3f, 0.0f, 1, 0.15f, 0.25f, 0.75f},   // no padding: no shrink, never NaN
      {0.3f, -1.0f, 1, 0.65f, 0.25f, 0.75f},  // a negative padding too
      {-1.0f, 0.5f, 0, 0, 0, 1},              // a negative width goes no further than the predecessor
      // A NaN or infinite width (no LineWidthMinWidth clamps it) counts as none.
      {std::nanf(""), 0.5f, 0, 0, 0, 1},
      {INFINITY, 0.5f, 0, 0, 0, 1},
      {-INFINITY, 0.5f, 0, 0, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "width " << r.width << " padding " << r.padding);
    ResetAll();
    SetUp();
    engine::GameObject& line = MakeLine(Straight(2), {1, r.width});
    engine::GameObject& mesh = MakeMesh<GenerateLineMesh>(line);
    mesh.GetComponent<GenerateLineMesh>()->padding = r.padding;
    engine::GameObject& endMesh = MakeMesh<GenerateLineEndMesh>(line, "end");
    endMesh.GetComponent<GenerateLineEndMesh>()->padding = r.padding;
    Frame();
    const engine::Mesh& data = *mesh.GetComponent<MeshData>()->mesh;
    ASSERT_EQ(data.positions.size(), 12u);
    const std::vector<vec3>* both[] = {&data.positions, &endMesh.GetComponent<GeneratedMeshData>()->positions};
    for (const std::vector<vec3>* list : both)
      for (const vec3& p : *list)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    for (int k = 6; k < 12; ++k) EXPECT_NEAR(data.positions[k].x, r.x, 1e-6f) << k;
    EXPECT_NEAR(data.positions[8].y, -r.innerHalf, 1e-6f);
    EXPECT_NEAR(data.positions[9].y, r.innerHalf, 1e-6f);
    const float v[6] = {0, r.v1, 0.5f, 0.5f, r.v4, 1};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(data.uvs[6 + k].y, v[k], 1e-6f) << k;
  }
}

// Vertex and index counts of both generators by point count.
TEST_F(GenerateLineMeshTest, CountsOfStripAndEndMeshes) {
  struct Row {
    int points;
    std::size_t stripVertices, stripIndices, endVertices, endIndices;
  } rows[] = {{0, 0, 0, 0, 0}, {1, 6, 0, 10, 0}, {2, 12, 18, 20, 30}, {5, 30, 72, 50, 120}};
  endReach = 1e6f;  // the end mesh covers the whole line
  for (const Row& r : rows) {
    SCOPED_TRACE(r.points);
    ResetAll();
    SetUp();
    engine::GameObject& line = MakeLine(Straight(r.points), std::vector<float>(std::size_t(r.points), 1.0f));
    const engine::Mesh& strip = *MakeMesh<GenerateLineMesh>(line, "strip").GetComponent<MeshData>()->mesh;
    const auto& end = *MakeMesh<GenerateLineEndMesh>(line, "end").GetComponent<GeneratedMeshData>();
    Frame();
    EXPECT_EQ(strip.positions.size(), r.stripVertices);
    EXPECT_EQ(strip.indices.size(), r.stripIndices);
    EXPECT_EQ(end.positions.size(), r.endVertices);  // a line without points has no end mesh
    EXPECT_EQ(end.triangles.size(), r.endIndices);
    for (std::uint32_t i : strip.indices) ASSERT_LT(std::size_t(i), strip.positions.size());
    for (int i : end.triangles) ASSERT_LT(std::size_t(i), end.positions.size());
  }
}

// Four points 1 apart, the end bevel reaching 1.5 back from the end: the end mesh starts at the
// last point before 3 - 1.5, point 1, and pushes the last point 3 further along its tangent.
TEST_F(GenerateLineMeshTest, EndMeshVerticesOfAShortLine) {
  endReach = 1.5f;
  engine::GameObject& line = MakeLine(Straight(4), {1, 1, 1, 1}, 2);
  engine::GameObject& mesh = MakeMesh<GenerateLineEndMesh>(line);
  Frame();
  const auto& data = *mesh.GetComponent<GeneratedMeshData>();
  std::vector<vec3> positions;
  std::vector<vec2> uvs;
  const float ys[10] = {-2.5f, -0.5f, -0.5f, -0.25f, -0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 2.5f};
  const float vs[10] = {0, 0, 0, 0.25f, 0.5f, 0.5f, 0.75f, 1, 1, 1};
  for (int point : {1, 2, 3}) {
    const float x = point == 3 ? 6.0f : float(point);
    for (int k = 0; k < 10; ++k) {
      positions.push_back({x, ys[k], 0});
      uvs.push_back({float(point) + 2, vs[k]});
    }
  }
  ExpectVertices(data, positions, uvs);
  EXPECT_EQ(mesh.GetComponent<GenerateLineEndMesh>()->generateLinePointCount, 3);
  ASSERT_EQ(data.triangles.size(), 60u);
  EXPECT_THAT(std::vector<int>(data.triangles.begin(), data.triangles.begin() + 6),
              ::testing::ElementsAre(9, 19, 8, 18, 8, 19));
}

TEST_F(GenerateLineMeshTest, EndMeshStartsWhereTheBevelDoes) {
  struct Row {
    float reach;
    int first;  // -1: no end mesh
    const char* lineName;
  } rows[] = {
      {0.5f, 2, "line"},     // 3 - 0.5: point 2 is the last below 2.5
      {1.0f, 1, "line"},     // 3 - 1 = 2 exactly: below it is point 1
      {3.0f, 0, "line"},     // the bevel covers the whole line: none below 0, start at 0
      {100.0f, 0, "line"},
      {1.0f, -1, "no bevel"},  // a line without an end bevel: skipped
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reach);
    ResetAll();
    SetUp();
    endReach = r.reach;
    engine::GameObject& line = MakeLine(Straight(4), {1, 1, 1, 1}, 0, r.lineName);
    const auto& data = *MakeMesh<GenerateLineEndMesh>(line).GetComponent<GeneratedMeshData>();
    Frame();
    if (r.first < 0) {
      EXPECT_TRUE(data.positions.empty());
      continue;
    }
    ASSERT_EQ(data.positions.size(), std::size_t(4 - r.first) * 10);
    EXPECT_FLOAT_EQ(data.positions[0].x, float(r.first));
  }
}

TEST_F(GenerateLineMeshTest, MissingListsSkipTheMeshAndKeepWhatItShowed) {
  engine::GameObject& line = MakeLine(Straight(3), {1, 1, 1});
  engine::GameObject& mesh = MakeMesh<GenerateLineMesh>(line);
  Frame();
  const std::vector<vec3> before = mesh.GetComponent<MeshData>()->mesh->positions;
  ASSERT_EQ(before.size(), 18u);
  // Lists that are not sized to the points yet are skipped like missing ones.
  line.GetComponent<LineWidth>()->widths = {1, 1};
  line.GetComponent<LinePositions>()->positions[0].x = -5;
  Frame();
  EXPECT_FALSE(mesh.GetComponent<GeneratedMeshData>()->verticesChanged);
  EXPECT_EQ(mesh.GetComponent<MeshData>()->mesh->positions, before);
  line.GetComponent<LineWidth>()->widths = {1, 1, 1};
  engine::DestroyImmediate(*line.GetComponent<LineStartOffset>());
  Frame();
  EXPECT_EQ(mesh.GetComponent<MeshData>()->mesh->positions, before);
  mesh.GetComponent<GenerateLineMesh>()->lineObject = nullptr;
  Frame();
  EXPECT_EQ(mesh.GetComponent<MeshData>()->mesh->positions, before);
}

// An unchanged line is not rebuilt; a moved point rebuilds the vertices in the same storage and
// keeps the triangles; a new point rebuilds the triangles once. A line that says its points moved
// this frame is rebuilt without a comparison, and a change it does not announce on a later frame
// is still found.
TEST_F(GenerateLineMeshTest, MeshesAreRebuiltOnlyWhenTheirLineChanged) {
  engine::GameObject& line = MakeLine(Straight(4), {1, 1, 1, 1});
  engine::GameObject& mesh = MakeMesh<GenerateLineMesh>(line);
  engine::Mesh& shown = *mesh.GetComponent<MeshData>()->mesh;
  Frame();
  const vec3* shownStorage = shown.positions.data();
  const std::vector<std::uint32_t> triangles = shown.indices;
  // A marker in the engine mesh shows whether anything wrote it.
  const vec3 marker(99, 99, 99);
  const auto rebuilt = [&] {
    shown.positions[0] = marker;
    Frame();
    return shown.positions[0] != marker;
  };

  EXPECT_FALSE(rebuilt()) << "unchanged";
  line.GetComponent<LinePositions>()->positions[1].y = 1;
  EXPECT_TRUE(rebuilt()) << "a moved point";
  EXPECT_EQ(shown.positions[0], vec3(0, -0.5f, 0));
  EXPECT_EQ(shown.positions[6].y, 0.5f);
  EXPECT_EQ(shown.positions.data(), shownStorage);
  EXPECT_EQ(shown.indices, triangles);

  for (float* value : {&line.GetComponent<LineWidth>()->widths[2], &line.GetComponent<LineStartOffset>()->offset,
                       &mesh.GetComponent<GenerateLineMesh>()->padding}) {
    *value += 0.125f;
    EXPECT_TRUE(rebuilt());
    EXPECT_FALSE(rebuilt());
  }

  auto& points = *line.GetComponent<LinePositions>();
  points.movedOnFrame = engine::Clock::framesSinceLaunch();
  EXPECT_TRUE(rebuilt()) << "said to have moved, though the same";
  EXPECT_TRUE(rebuilt()) << "said again on the same frame";
  points.movedOnFrame = engine::Clock::framesSinceLaunch() - 1;  // as on the next frame
  line.GetComponent<LineWidth>()->widths[0] = 0.75f;  // not announced
  EXPECT_TRUE(rebuilt()) << "a change on the frame after";
  EXPECT_EQ(shown.positions[0], vec3(0, -0.375f, 0));
  EXPECT_FALSE(rebuilt()) << "unchanged again";

  SetPoints(line, Straight(5), {1, 1, 1, 1, 1});
  Frame();
  EXPECT_EQ(shown.indices.size(), 72u);
  EXPECT_FALSE(rebuilt());
  EXPECT_EQ(shown.indices.size(), 72u);
}

TEST_F(GenerateLineMeshTest, SkipCounterLetsAMeshBuildOnlyOnActiveFrames) {
  struct Row {
    int skipCount;
    std::vector<bool> active;  // frame by frame, from the first
  } rows[] = {
      {0, {true, true, true, true}},
      {1, {false, true, false, true, false, true}},
      {2, {false, false, true, false, false, true}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.skipCount);
    ResetAll();
    SetUp();
    engine::GameObject& line = MakeLine(Straight(2), {1, 1});
    engine::GameObject& mesh = MakeMesh<GenerateLineMesh>(line);
    mesh.AddComponent<SkipFrameCounter>().skipCount = r.skipCount;
    SkipFrameCounter::Sys counter;
    const engine::Mesh& data = *mesh.GetComponent<MeshData>()->mesh;
    for (std::size_t frame = 0; frame < r.active.size(); ++frame) {
      SCOPED_TRACE(frame);
      counter.OnUpdate();
      EXPECT_EQ(SkipFrameCounterUtils::IsFrameActive(mesh), r.active[frame]);
      line.GetComponent<LinePositions>()->positions[1].y = float(frame);  // a change every frame
      Frame();
      ASSERT_FALSE(data.positions.empty() && r.active[frame]);
      if (!data.positions.empty()) {
        EXPECT_EQ(data.positions[6].y == float(frame) - 0.5f, r.active[frame]);
      }
    }
  }
  EXPECT_TRUE(SkipFrameCounterUtils::IsFrameActive(Make("no counter")));
}

// The largest strip under the limit is shown; a mesh at or over it fails alone, logged once until
// its point count changes, and shows nothing; the other meshes go on.
TEST_F(GenerateLineMeshTest, AMeshOverTheVertexLimitFailsAlone) {
  struct Row {
    bool endMesh;
    int points;
    bool shown;
  } rows[] = {{false, 10833, true}, {false, 10834, false}, {true, 6499, true}, {true, 6500, false}};
  endReach = 1e9f;
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << (r.endMesh ? "end mesh of " : "strip of ") << r.points);
    ResetAll();
    SetUp();
    engine::GameObject& big = MakeLine(Straight(r.points), std::vector<float>(std::size_t(r.points), 1.0f));
    engine::GameObject& bigMesh =
        r.endMesh ? MakeMesh<GenerateLineEndMesh>(big, "big") : MakeMesh<GenerateLineMesh>(big, "big");
    engine::GameObject& small = MakeMesh<GenerateLineMesh>(MakeLine(Straight(3), {1, 1, 1}), "small");
    engine::LogCapture log;
    Frame();
    EXPECT_EQ(small.GetComponent<MeshData>()->mesh->positions.size(), 18u);
    const engine::Mesh& shown = *bigMesh.GetComponent<MeshData>()->mesh;
    if (r.shown) {
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
      EXPECT_EQ(shown.positions.size(), std::size_t(r.points) * (r.endMesh ? 10 : 6));
      EXPECT_TRUE(shown.Valid());
      continue;
    }
    EXPECT_TRUE(shown.positions.empty() && shown.indices.empty());
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error)[0],
                ::testing::AllOf(::testing::HasSubstr("'big'"),
                                 ::testing::HasSubstr("Mesh can not have more than 65000 vertices")));
    // Moving the line rebuilds it but says nothing new; the small mesh still follows its line.
    big.GetComponent<LinePositions>()->positions[0].y = 1;
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Shortened to fit, it is shown whole.
    SetPoints(big, Straight(100), std::vector<float>(100, 1.0f));
    Frame();
    EXPECT_EQ(shown.positions.size(), r.endMesh ? 1000u : 600u);
    EXPECT_TRUE(shown.Valid() && !shown.indices.empty());
    // Grown again: a new change, logged again.
    SetPoints(big, Straight(r.points), std::vector<float>(std::size_t(r.points), 1.0f));
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  }
}

// Meshes are built in jobs, one per mesh: the result does not depend on the number of threads.
TEST_F(GenerateLineMeshTest, ParallelBuildsMatchOneThread) {
  std::vector<std::vector<vec3>> results[2];
  for (int run = 0; run < 2; ++run) {
    ResetAll();
    SetUp();
    engine::WorkerLimit limit(run == 0 ? 1 : 8);
    std::vector<engine::GameObject*> meshes;
    for (int i = 0; i < 12; ++i) {
      std::vector<vec3> points;
      std::vector<float> widths;
      for (int j = 0; j < 40 + i; ++j) {
        points.push_back({j * 0.3f, std::sin(j * 0.2f + i), 0});
        widths.push_back(0.2f + 0.05f * float((i + j) % 9));
      }
      endReach = 2;
      engine::GameObject& line = MakeLine(points, widths, float(i));
      meshes.push_back(&MakeMesh<GenerateLineMesh>(line));
      meshes.push_back(&MakeMesh<GenerateLineEndMesh>(line));
    }
    Frame();
    for (auto* m : meshes) results[run].push_back(m->GetComponent<MeshData>()->mesh->positions);
  }
  ASSERT_EQ(results[0].size(), results[1].size());
  for (std::size_t i = 0; i < results[0].size(); ++i) {
    ASSERT_FALSE(results[0][i].empty());
    ASSERT_EQ(results[0][i].size(), results[1][i].size());
    EXPECT_EQ(std::memcmp(results[0][i].data(), results[1][i].data(), results[0][i].size() * sizeof(vec3)), 0) << i;
  }
}

}  // namespace
}  // namespace kestrune::testing
