/*
 * Scatters random points over a mesh surface by area. Construction checks and copies the triangles
 * and builds a running sum of their areas; each sample then searches that sum for a triangle and
 * picks a point inside it.
 */
#include "geometry/components/positions/indexed_triangles_sampler.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/render/mesh_renderer.h"

namespace kestrune {

// One or two leftover indices are ignored, so 8 indices give 2 triangles. Indices are checked here
// because later lookups do not check them.
IndexedTrianglesSampler::IndexedTrianglesSampler(const engine::Mesh& mesh, engine::Rng& rand)
    : _rand(rand), _vertices(mesh.positions) {
  if (mesh.indices.size() < 3)
    throw std::invalid_argument("IndexedTrianglesSampler: the mesh has no triangle");
  _indices.reserve(mesh.indices.size() - mesh.indices.size() % 3);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (std::size_t k = i; k < i + 3; ++k) {
      if (mesh.indices[k] >= _vertices.size())
        throw std::invalid_argument("IndexedTrianglesSampler: a triangle index is out of range");
      _indices.push_back(static_cast<int>(mesh.indices[k]));
    }
  }
  Init();
}

// Areas 1 and 3 give the running sums 1 and 4, with a total of 4.
void IndexedTrianglesSampler::Init() {
  const std::size_t triangles = _indices.size() / 3;
  _accum.resize(triangles);
  float sum = 0;
  for (std::size_t t = 0; t < triangles; ++t) {
    const glm::vec3 v0 = _vertices[_indices[3 * t]];
    sum += CalclTriangleArea(_vertices[_indices[3 * t + 1]] - v0, _vertices[_indices[3 * t + 2]] - v0);
    _accum[t] = sum;
  }
  _total = _accum.back();
}

float IndexedTrianglesSampler::CalclTriangleArea(glm::vec3 edge0, glm::vec3 edge1) {
  return glm::length(glm::cross(edge0, edge1)) / 2;
}

int IndexedTrianglesSampler::BinarySearch(std::span<const float> array, float value) {
  int lo = 0;
  int hi = static_cast<int>(array.size()) - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (array[mid] == value) return mid;
    if (array[mid] < value)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return lo;
}

// With sums 1 and 4, a draw of 0.1 becomes 0.4 and picks triangle 0; a draw of 0.5 becomes 2 and
// picks triangle 1.
int IndexedTrianglesSampler::SampleIndex() {
  const double r = _rand.NextDouble();
  const int found = BinarySearch(_accum, static_cast<float>(_total * r));
  // A draw can't pass the total, but rounding or a NaN area must not index past the last one.
  return std::clamp(found, 0, static_cast<int>(_accum.size()) - 1);
}

glm::vec3 IndexedTrianglesSampler::InTriangle(engine::Rng& random, glm::vec3 v0, glm::vec3 v1, glm::vec3 v2) {
  const auto r1 = static_cast<float>(std::sqrt(random.NextDouble()));
  const auto r2 = static_cast<float>(random.NextDouble());
  return (1 - r1) * v0 + r1 * (1 - r2) * v1 + r1 * r2 * v2;
}

std::vector<glm::vec3> IndexedTrianglesSampler::SampleArray(int count) {
  std::vector<glm::vec3> points;
  // A negative count is raised to 0, as the cast would otherwise ask for a huge reservation; the
  // result is then empty.
  points.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const int t = SampleIndex();
    points.push_back(
        InTriangle(_rand, _vertices[_indices[3 * t]], _vertices[_indices[3 * t + 1]], _vertices[_indices[3 * t + 2]]));
  }
  return points;
}

}  // namespace kestrune
