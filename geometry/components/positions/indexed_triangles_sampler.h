#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/platform/random.h"

namespace kestrune {

namespace engine {
struct Mesh;
}

// Area-weighted random points on a triangle mesh: a triangle is drawn with a probability in
// proportion to its area, then a point uniform over it. Every point draws three numbers from the
// source: the triangle, r1, r2.
class IndexedTrianglesSampler {
 public:
  // Reads the mesh's positions and triangles; the source must outlive the sampler. Throws
  // std::invalid_argument for a mesh without a triangle or with an index out of range.
  IndexedTrianglesSampler(const engine::Mesh& mesh, engine::Rng& rand);

  std::vector<glm::vec3> SampleArray(int count);
  // The triangle of the next draw.
  int SampleIndex();

  static glm::vec3 InTriangle(engine::Rng& random, glm::vec3 v0, glm::vec3 v1, glm::vec3 v2);
  static float CalclTriangleArea(glm::vec3 edge0, glm::vec3 edge1);
  // The index of an exact match, else the index the value would be inserted at (the first
  // entry greater than it); the array is ascending.
  static int BinarySearch(std::span<const float> array, float value);

 private:
  void Init();

  std::vector<float> _accum;  // cumulative triangle areas
  float _total = 0;
  engine::Rng& _rand;
  std::vector<glm::vec3> _vertices;
  std::vector<int> _indices;  // three per triangle
};

}  // namespace kestrune
