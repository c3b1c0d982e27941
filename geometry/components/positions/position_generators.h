#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/render/mesh_renderer.h"
#include "geometry/math/rectangle.h"

namespace kestrune {

// Points one generator may add to a list; a generator asked for more makes this many and logs
// an error naming its object, scene file and field.
inline constexpr int kMaxGeneratedPoints = 100'000;

// A jittered grid of xCount x yCount points in the object's local space, centred on its origin.
class GridPositionsGenerator : public engine::Component {
  KESTRUNE_COMPONENT(GridPositionsGenerator, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<GridPositionsGenerator>& f);
  int xCount = 0;  // a file must give at least 1
  int yCount = 0;
  float xSpacing = 0;  // gap between neighbouring characters, world units
  float ySpacing = 0;
  float xRandomness = 0;  // full width of the uniform jitter
  float yRandomness = 0;
  float characterDiameter = 1.6f;
};

// Scatters Count candidates over a world rectangle (the RectangleReference's object's
// WorldRectangle, else the own one) and keeps those at least Distance from every kept one. A
// scene that keeps its number keeps its layout from run to run.
class FillRandomPositionsGenerator : public engine::Component {
  KESTRUNE_COMPONENT(FillRandomPositionsGenerator, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<FillRandomPositionsGenerator>& f);
  int Count = 1000;
  float Distance = 1.6f;  // positive, world units
  int seed = 0;
};

// The world positions of the object's direct children, in child order.
class TransformPositionsGenerator : public engine::Component {
  KESTRUNE_COMPONENT(TransformPositionsGenerator, engine::Component)
};

struct GridPositionsGeneratorUtils {
  // Appends the grid's points (rows bottom to top, each left to right), jittered from the
  // engine's shared random source (x then y per point) and taken to world space.
  static void Generate(const GridPositionsGenerator& generator, std::vector<glm::vec2>& positions);
  // The local rectangle whose corners hold the outer points.
  static Rectangle GetRect(const GridPositionsGenerator& generator);
};

struct FillRandomPositionsGeneratorUtils {
  // Appends the kept points in pick order, each taken from the object's local space to world
  // space. Throws naming the field for a Distance that is not positive and finite or too small
  // for the rectangle (more grid cells than the filter allows), and for a missing rectangle.
  static void Generate(const FillRandomPositionsGenerator& generator, std::vector<glm::vec2>& positions);
  // Two triangles (0, 1, 2) and (0, 2, 3) over the corners (xMin, yMin), (xMin, yMax),
  // (xMax, yMax), (xMax, yMin), with matching texture coordinates.
  static engine::Mesh GenerateScreenMesh(const Rectangle& rectangle);
};

struct TransformPositionsGeneratorUtils {
  static void Generate(const TransformPositionsGenerator& generator, std::vector<glm::vec2>& positions);
};

}  // namespace kestrune
