/*
 * Builds a list of 2D points for one object and then reworks it in place. Generate lets the
 * generator components found on the object append their points, then hands the same vector to the
 * filter, sort, scale, offset and reset steps in a fixed order. Sorting, scaling, offsetting and
 * resetting each depend on a component of their own and leave the list alone without it. Because
 * the vector is shared, each step works on what the previous ones left.
 */
#include "geometry/components/positions/position_generator_steps.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/collections/comparers.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/positions/position_generators.h"

namespace kestrune {

void PositionGeneratorOutputScale::DescribeFields(engine::FieldSet<PositionGeneratorOutputScale>& f) {
  f.Add("scale", &PositionGeneratorOutputScale::scale, {-1e4, 1e4});
}
void PositionGeneratorOutputOffset::DescribeFields(engine::FieldSet<PositionGeneratorOutputOffset>& f) {
  f.Add("offset", &PositionGeneratorOutputOffset::offset, {-1e6, 1e6});
}

// The list is not cleared first, so points the caller already put in it go through the steps too.
// Several generators on one object add up, in the order grid, fill, children.
void Position2DGeneratorUtils::Generate(const engine::GameObject& generatorObject, std::vector<glm::vec2>* positions) {
  if (!positions) return;
  if (const auto* grid = generatorObject.GetComponent<GridPositionsGenerator>())
    GridPositionsGeneratorUtils::Generate(*grid, *positions);
  if (const auto* fill = generatorObject.GetComponent<FillRandomPositionsGenerator>())
    FillRandomPositionsGeneratorUtils::Generate(*fill, *positions);
  if (const auto* children = generatorObject.GetComponent<TransformPositionsGenerator>())
    TransformPositionsGeneratorUtils::Generate(*children, *positions);
  FilterPositions(generatorObject, positions);
  SortPositions(generatorObject, positions);
  // Scaling comes before the offset, so the offset is not scaled: x = 2 with scale 3 and offset 1
  // becomes 7, where the other order would give 9.
  ScalePositions(generatorObject, positions);
  OffsetPositions(generatorObject, positions);
  ResetAtZero(generatorObject, positions);
}

void Position2DGeneratorUtils::SortPositions(const engine::GameObject& generatorObject,
                                             std::vector<glm::vec2>* positions) {
  // The kestrune:: prefix is needed because inside this method the plain name finds the method
  // itself, not the component class.
  if (!positions || !generatorObject.GetComponent<kestrune::SortPositions>()) return;
  if (const auto* position = generatorObject.GetComponent<Position2D>()) {
    CompareDistanceToReferencePoint byDistance;
    byDistance.referencePoint = position->position;
    std::sort(positions->begin(), positions->end(), byDistance);
  }
  // When both components are present this sort runs last and reorders the whole list.
  if (const auto* direction = generatorObject.GetComponent<Direction2D>()) {
    CompareAlongDirection alongDirection;
    alongDirection.direction = direction->direction;
    std::sort(positions->begin(), positions->end(), alongDirection);
  }
}

void Position2DGeneratorUtils::ScalePositions(const engine::GameObject& generatorObject,
                                              std::vector<glm::vec2>* positions) {
  const auto* scale = generatorObject.GetComponent<PositionGeneratorOutputScale>();
  if (!positions || !scale) return;
  for (glm::vec2& p : *positions) p *= scale->scale;
}

void Position2DGeneratorUtils::OffsetPositions(const engine::GameObject& generatorObject,
                                               std::vector<glm::vec2>* positions) {
  const auto* offset = generatorObject.GetComponent<PositionGeneratorOutputOffset>();
  if (!positions || !offset) return;
  for (glm::vec2& p : *positions) p += offset->offset;
}

void Position2DGeneratorUtils::ResetAtZero(const engine::GameObject& generatorObject,
                                           std::vector<glm::vec2>* positions) {
  if (!positions || positions->empty() || !generatorObject.GetComponent<PositionGeneratorResetClosestAtZero>())
    return;
  // Squared lengths are enough to compare distances, and the strict test keeps the first of
  // equally close points. The value is copied, so the subtraction loop can change the list without
  // changing what it subtracts: (3, 4) and (1, 0) become (2, 4) and (0, 0).
  glm::vec2 closest = positions->front();
  for (const glm::vec2& p : *positions)
    if (glm::dot(p, p) < glm::dot(closest, closest)) closest = p;
  for (glm::vec2& p : *positions) p -= closest;
}

template void engine::ComponentRegistry::Register<SortPositions>();
template void engine::ComponentRegistry::Register<PositionGeneratorOutputScale>();
template void engine::ComponentRegistry::Register<PositionGeneratorOutputOffset>();
template void engine::ComponentRegistry::Register<PositionGeneratorResetClosestAtZero>();

}  // namespace kestrune
