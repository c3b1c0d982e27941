/*
 * Fills a caller's list with 2D points in three ways: a jittered grid, a random scatter thinned to
 * a minimum distance, and the positions of an object's children. Each Generate appends and leaves
 * earlier entries alone. The grid draws its jitter from the shared engine::Random, while the
 * scatter starts a source of its own from its seed. Limits on counts and distance are applied when
 * fields are read and again in Generate, since the fields are public and code can set them without
 * the reader.
 */
#include "geometry/components/positions/position_generators.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "geometry/components/positions/indexed_triangles_sampler.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/points_filter.h"

namespace kestrune {

namespace {

// "Type on 'Object' (scenes/field.json)": where an error of a generator comes from.
std::string Where(const engine::Component& generator, const char* type) {
  const engine::GameObject& object = generator.gameObject();
  const std::string& file = object.scene().path();
  // Without a scene path the short form is used, so a message does not end in empty parentheses.
  if (file.empty()) return fmt::format("{} on '{}'", type, object.name());
  return fmt::format("{} on '{}' ({})", type, object.name(), file);
}

// A count field that a file may not set below `min`; above kMaxGeneratedPoints it is logged and
// capped, so the scene still loads with as many points as a generator may make.
template <class T>
void AddCount(engine::FieldSet<T>& f, const char* name, int T::*member, int min) {
  // The upper bound is the whole int range on purpose: a count that is merely too large must get
  // past the range and reach the cap below.
  f.Add(name, member, {static_cast<double>(min), static_cast<double>(std::numeric_limits<int>::max())});
  // Wraps the reader of the field added just above. back() has to be that entry, so no other field
  // may be added in between. The wrapped reader runs first, so the member already holds the parsed
  // number when it is compared: 250000 is logged and stored as 100000.
  auto read = std::move(f.out().back().read);
  f.out().back().read = [read = std::move(read), member](void* target, const nlohmann::json& value,
                                                         engine::LoadContext& context) {
    read(target, value, context);
    int& count = static_cast<T*>(target)->*member;
    if (count > kMaxGeneratedPoints) {
      engine::Log::Error(context.Describe(fmt::format("{} is more than {} points; capped", count, kMaxGeneratedPoints)));
      count = kMaxGeneratedPoints;
    }
  };
}

// The point is transformed in 3D and loses z only afterwards, so an object tilted out of the plane
// gives foreshortened points.
glm::vec2 WorldXY(const engine::GameObject& object, glm::vec3 local) {
  const glm::vec3 world = object.transform().TransformPoint(local);
  return {world.x, world.y};
}

// Needs at least one vertex, since the first one seeds both corners. Starting from a real vertex
// avoids having to pick artificial extreme values.
void MeshBounds(const engine::Mesh& mesh, glm::vec3& min, glm::vec3& max) {
  min = max = mesh.positions.front();
  for (const glm::vec3& p : mesh.positions) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

}  // namespace

void GridPositionsGenerator::DescribeFields(engine::FieldSet<GridPositionsGenerator>& f) {
  AddCount(f, "xCount", &GridPositionsGenerator::xCount, 1);
  AddCount(f, "yCount", &GridPositionsGenerator::yCount, 1);
  f.Add("xSpacing", &GridPositionsGenerator::xSpacing, {-1e4, 1e4})
      .Add("ySpacing", &GridPositionsGenerator::ySpacing, {-1e4, 1e4})
      .Add("xRandomness", &GridPositionsGenerator::xRandomness, {0, 1e4})
      .Add("yRandomness", &GridPositionsGenerator::yRandomness, {0, 1e4})
      .Add("characterDiameter", &GridPositionsGenerator::characterDiameter, {0, 1e4});
}

void FillRandomPositionsGenerator::DescribeFields(engine::FieldSet<FillRandomPositionsGenerator>& f) {
  // Zero is allowed here, unlike for the grid's counts, and yields an empty scatter.
  AddCount(f, "Count", &FillRandomPositionsGenerator::Count, 0);
  f.Add("Distance", &FillRandomPositionsGenerator::Distance);
  // Adds a check behind the reader of Distance, which must still be the last field added. The test
  // is written as !(distance > 0) so that NaN, which fails every ordered comparison, is refused
  // along with zero and negative numbers; isfinite catches infinity.
  auto read = std::move(f.out().back().read);
  f.out().back().read = [read = std::move(read)](void* target, const nlohmann::json& value,
                                                 engine::LoadContext& context) {
    read(target, value, context);
    const float distance = static_cast<FillRandomPositionsGenerator*>(target)->Distance;
    if (!(distance > 0) || !std::isfinite(distance))
      context.Fail(fmt::format("{} is no positive finite distance", distance));
  };
  // Negative seeds work as well: Generate converts to an unsigned 32-bit number, so -1 starts the
  // source from 4294967295.
  f.Add("seed", &FillRandomPositionsGenerator::seed);
}

// Leaves room for one diameter per character and one spacing between neighbours. With diameter
// 1.6, spacing 0.4 and 3 columns the width is 1.6 + 2.0 * 2 = 5.6, so x runs from -2.8 to 2.8, and
// Generate places the columns at -2.8, 0 and 2.8.
Rectangle GridPositionsGeneratorUtils::GetRect(const GridPositionsGenerator& generator) {
  const float d = generator.characterDiameter;
  const float w = d + (d + generator.xSpacing) * static_cast<float>(generator.xCount - 1);
  const float h = d + (d + generator.ySpacing) * static_cast<float>(generator.yCount - 1);
  return {-w / 2, -h / 2, w, h};
}

void GridPositionsGeneratorUtils::Generate(const GridPositionsGenerator& generator,
                                           std::vector<glm::vec2>& positions) {
  const int xCount = generator.xCount, yCount = generator.yCount;
  // Both counts start at 0, so a component whose counts were never set adds nothing.
  if (xCount <= 0 || yCount <= 0) return;
  // Widened before multiplying: each count may be 100000, and their product of 10 billion does not
  // fit a 32-bit int.
  const long long wanted = static_cast<long long>(xCount) * yCount;
  if (wanted > kMaxGeneratedPoints)
    engine::Log::Error(fmt::format("{}: xCount x yCount = {} points is more than {}; only the first {} are made",
                                   Where(generator, "GridPositionsGenerator"), wanted, kMaxGeneratedPoints,
                                   kMaxGeneratedPoints));
  const Rectangle rect = GetRect(generator);
  const engine::GameObject& object = generator.gameObject();
  const float halfX = generator.xRandomness / 2, halfY = generator.yRandomness / 2;
  // Counts points over all rows, so the limit can end the grid in the middle of a row. A grid 400
  // wide and 300 high stops after 250 full rows. The rectangle is still that of the full grid, so
  // the points that are made keep their places.
  int made = 0;
  for (int i = 0; i < yCount; ++i) {
    // A single row would divide 0 by 0; it gets v = 0 and lies on rect.yMin(). The columns below
    // follow the same rule.
    const float v = yCount == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(yCount - 1);
    for (int j = 0; j < xCount; ++j) {
      if (made++ == kMaxGeneratedPoints) return;
      const float u = xCount == 1 ? 0.0f : static_cast<float>(j) / static_cast<float>(xCount - 1);
      const glm::vec2 p(rect.xMin() + rect.width * u, rect.yMin() + rect.height * v);
      // Two separate statements fix the order of the draws, x before y. Both are made even when
      // the randomness is 0, so the number of draws per point does not depend on the settings. A
      // randomness of 0.5 shifts by -0.25 to 0.25, in local space, so the object's rotation and
      // scale act on the jitter too.
      const float rx = engine::Random::Range(-halfX, halfX);
      const float ry = engine::Random::Range(-halfY, halfY);
      positions.push_back(WorldXY(object, {p.x + rx, p.y + ry, 0}));
    }
  }
}

engine::Mesh FillRandomPositionsGeneratorUtils::GenerateScreenMesh(const Rectangle& r) {
  engine::Mesh mesh;
  mesh.positions = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
  mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Both triangles share the diagonal from corner 0 to corner 2 and have the same winding, so
  // together they cover the rectangle once.
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

void FillRandomPositionsGeneratorUtils::Generate(const FillRandomPositionsGenerator& generator,
                                                 std::vector<glm::vec2>& positions) {
  const engine::GameObject& object = generator.gameObject();
  const std::string where = Where(generator, "FillRandomPositionsGenerator");
  // A negative count set by code is treated as 0.
  int count = std::max(generator.Count, 0);
  if (count > kMaxGeneratedPoints) {
    engine::Log::Error(fmt::format("{}: Count {} is more than {}; capped", where, count, kMaxGeneratedPoints));
    count = kMaxGeneratedPoints;
  }
  const float distance = generator.Distance;
  if (!(distance > 0) || !std::isfinite(distance))
    throw std::invalid_argument(fmt::format("{}: Distance {} is no positive finite distance", where, distance));

  // A RectangleReference, once present, is binding: if its handle names no object this throws and
  // does not fall back to the object's own rectangle.
  const engine::GameObject* rectangleObject = &object;
  if (const auto* reference = object.GetComponent<RectangleReference>())
    rectangleObject = &RequireObject(reference->rectangleObject, object, "rectangleObject");
  const Rectangle rect = RequireComponent<WorldRectangle>(*rectangleObject, "FillRandomPositionsGenerator").rect;
  // Checked up front because a NaN makes later comparisons false, so the cell limit below could
  // not be relied on to stop it.
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
    throw std::invalid_argument(
        fmt::format("{}: the WorldRectangle of '{}' is not finite", where, rectangleObject->name()));

  const engine::Mesh mesh = GenerateScreenMesh(rect);
  // One box serves the cell count, the clamp and the filter, so the three agree on the bounds.
  glm::vec3 min, max;
  MeshBounds(mesh, min, max);
  // Tested before any sampling, so a refused Distance costs little and leaves the caller's list as
  // it was.
  if (const double cells = PointsFilter::CellCount(min, max, distance); cells > PointsFilter::kMaxCells)
    throw std::length_error(fmt::format("{}: Distance {} is too small for a {} x {} rectangle ({:.0f} cells, at most {})",
                                        where, distance, rect.width, rect.height, cells, PointsFilter::kMaxCells));

  // Sampling and thinning share one source started from the authored number: the same number,
  // the same layout.
  engine::Rng source(static_cast<std::uint32_t>(generator.seed));
  // The order of use is part of the layout: the sampler draws first and the filter continues from
  // there. An extra draw in between would change the scatter that an existing seed gives.
  IndexedTrianglesSampler sampler(mesh, source);
  std::vector<glm::vec3> points = sampler.SampleArray(count);
  // Rounding in the triangle mix may put a point an ulp past the rectangle; the filter bins
  // only points inside its box.
  for (glm::vec3& p : points) p = glm::clamp(p, min, max);
  // The filter returns indices into points, so points must not be reordered before the last loop.
  const std::vector<int> kept = PointsFilter::DistanceFilter(points, min, max, distance, source);
  positions.reserve(positions.size() + kept.size());
  // The rectangle is already in world space; the object's transform still applies, so the
  // points land in it only when the object sits at the origin unrotated and unscaled.
  for (const int index : kept) positions.push_back(WorldXY(object, points[index]));
}

// Visits direct children only and adds one point for each, dropping z. WorldXY is not used,
// because these positions are in world space already.
void TransformPositionsGeneratorUtils::Generate(const TransformPositionsGenerator& generator,
                                                std::vector<glm::vec2>& positions) {
  const engine::GameObject& object = generator.gameObject();
  for (int i = 0; i < object.childCount(); ++i) {
    const glm::vec3 p = object.GetChild(i).transform().position();
    positions.emplace_back(p.x, p.y);
  }
}

template void engine::ComponentRegistry::Register<GridPositionsGenerator>();
template void engine::ComponentRegistry::Register<FillRandomPositionsGenerator>();
template void engine::ComponentRegistry::Register<TransformPositionsGenerator>();

}  // namespace kestrune
