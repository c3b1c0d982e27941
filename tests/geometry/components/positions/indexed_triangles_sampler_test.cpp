/*
 * Checks random sampling of points on a triangle mesh. A triangle is picked in proportion to its
 * area by a binary search over cumulative areas, and a point inside it is then drawn from the same
 * random generator. Fixed seeds make the runs repeatable, so one test can check area shares
 * statistically and another can replay the exact sequence of draws.
 */
#include "geometry/components/positions/indexed_triangles_sampler.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "geometry/components/positions/position_generators.h"

namespace kestrune {
namespace {

TEST(IndexedTrianglesSampler, BinarySearchFindsMatchesAndInsertionPoints) {
  const std::vector<float> accum = {1, 3, 6, 10};
  struct Case {
    float value;
    int index;
  };
  // A value on a boundary between two triangles matches the lower one's cumulative area.
  const Case cases[] = {{0, 0}, {1, 0}, {1.5f, 1}, {3, 1}, {5.9f, 2}, {6, 2}, {9.99f, 3}, {10, 3}, {11, 4}};
  // 1.5 lies between 1 and 3 and gives index 1. A value above the total, such as 11, gives 4, one
  // past the last entry, and an empty list gives 0.
  for (const Case& c : cases) EXPECT_EQ(IndexedTrianglesSampler::BinarySearch(accum, c.value), c.index) << c.value;
  EXPECT_EQ(IndexedTrianglesSampler::BinarySearch({}, 1), 0);
}

TEST(IndexedTrianglesSampler, TrianglesAreDrawnByAreaAndPointsStayInThem) {
  engine::Mesh mesh;
  // Triangle 0 has area 0.5, triangle 1 (far to the right) area 1.5.
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, {13, 0, 0}, {10, 1, 0}};
  mesh.indices = {0, 1, 2, 3, 4, 5};
  // The arguments are two edge vectors from a shared corner, and the area is half the length of
  // their cross product: 3 / 2 = 1.5.
  EXPECT_FLOAT_EQ(IndexedTrianglesSampler::CalclTriangleArea({3, 0, 0}, {0, 1, 0}), 1.5f);
  engine::Rng rand(9);
  IndexedTrianglesSampler sampler(mesh, rand);
  const std::vector<glm::vec3> points = sampler.SampleArray(4000);
  ASSERT_EQ(points.size(), 4000u);
  int inFirst = 0;
  for (const glm::vec3 p : points) {
    // Triangle 0 is the region x, y >= 0 with x + y <= 1. Triangle 1 has the same shape once x is
    // shifted by 10 and divided by its width 3. The small margin allows for float rounding on the
    // slanted edge.
    const bool first = p.x >= 0 && p.y >= 0 && p.x + p.y <= 1 + 1e-6f;
    const bool second = p.x >= 10 && p.y >= 0 && (p.x - 10) / 3 + p.y <= 1 + 1e-6f;
    ASSERT_TRUE(first || second) << p.x << ", " << p.y;
    inFirst += first;
  }
  // Triangle 0 holds 0.5 of the total area 2, a share of 0.25. The standard deviation over 4000
  // draws is about 0.007, so 0.03 leaves more than four of them.
  EXPECT_NEAR(inFirst / 4000.0, 0.25, 0.03);
}

TEST(IndexedTrianglesSampler, EachPointDrawsTriangleThenTwoNumbers) {
  const engine::Mesh mesh = FillRandomPositionsGeneratorUtils::GenerateScreenMesh(Rectangle(0, 0, 2, 1));
  // Equal seeds give equal sequences: the sampler consumes one generator while the loop below
  // replays its draws on the other.
  engine::Rng rand(4), reference(4);
  IndexedTrianglesSampler sampler(mesh, rand);
  const std::vector<glm::vec3> points = sampler.SampleArray(5);
  for (const glm::vec3 p : points) {
    const double r = reference.NextDouble();
    // Scaling by the total area 2 maps the draw onto the cumulative areas {1, 2}; the test uses <=
    // because a tie belongs to the lower triangle.
    const int t = r * 2.0 <= 1.0 ? 0 : 1;  // equal areas 1 and 1
    const std::array<std::uint32_t, 3> tri = {mesh.indices[3 * t], mesh.indices[3 * t + 1], mesh.indices[3 * t + 2]};
    const glm::vec3 expected = IndexedTrianglesSampler::InTriangle(reference, mesh.positions[tri[0]],
                                                                   mesh.positions[tri[1]], mesh.positions[tri[2]]);
    EXPECT_NEAR(p.x, expected.x, 1e-6f);
    EXPECT_NEAR(p.y, expected.y, 1e-6f);
  }
  // Equal next values show that the sampler consumed exactly as many numbers as the replay, so
  // code sharing the generator afterwards sees the same sequence.
  EXPECT_EQ(rand.NextUInt(), reference.NextUInt());
}

TEST(IndexedTrianglesSampler, ScreenMeshCornersAndTriangles) {
  // The arguments are x, y, width and height, so the corners span (1, 2) to (4, 6). They run from
  // the min corner up, across and down, and both triangles share the diagonal from corner 0 to
  // corner 2.
  const engine::Mesh mesh = FillRandomPositionsGeneratorUtils::GenerateScreenMesh(Rectangle(1, 2, 3, 4));
  const std::vector<glm::vec3> corners = {{1, 2, 0}, {1, 6, 0}, {4, 6, 0}, {4, 2, 0}};
  EXPECT_EQ(mesh.positions, corners);
  EXPECT_EQ(mesh.uvs, (std::vector<glm::vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(IndexedTrianglesSampler, RefusesAMeshItCannotSample) {
  engine::Rng rand(1);
  engine::Mesh empty;
  EXPECT_THROW(IndexedTrianglesSampler(empty, rand), std::invalid_argument);
  engine::Mesh badIndex;
  badIndex.positions = {{0, 0, 0}, {1, 0, 0}};
  // Two positions allow indices 0 and 1, so index 2 is just out of range.
  badIndex.indices = {0, 1, 2};
  EXPECT_THROW(IndexedTrianglesSampler(badIndex, rand), std::invalid_argument);
}

}  // namespace
}  // namespace kestrune
