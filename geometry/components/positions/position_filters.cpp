/*
 * Drops generated points by shape. FilterPositions reads the mode and the shape components from
 * the generator's object and edits the caller's list in place through RemoveWhere. Without a shape
 * component the list is unchanged.
 */
#include "geometry/components/positions/position_filters.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {

namespace {

// Walks from the last point to the first; a dropped point takes the list's current last point
// and the list shrinks, so the survivors' order changes.
template <class Drop>
void RemoveWhere(std::vector<glm::vec2>& positions, Drop drop) {
  // Going backward means the last point has already been tested and kept, so it can fill the gap
  // without a second test. Dropping B from A, B, C, D gives A, D, C. When the dropped point is
  // itself the last, it is just popped.
  for (std::size_t i = positions.size(); i-- > 0;) {
    if (!drop(positions[i])) continue;
    positions[i] = positions.back();
    positions.pop_back();
  }
}

}  // namespace

void PositionFilter_Mode::DescribeFields(engine::FieldSet<PositionFilter_Mode>& f) {
  f.Add("mode", &PositionFilter_Mode::mode);
}
void PositionFilter_VisualRect::DescribeFields(engine::FieldSet<PositionFilter_VisualRect>& f) {
  f.Add("rectangleObject", &PositionFilter_VisualRect::rectangleObject);
}
void PositionFilter_WorldCircle::DescribeFields(engine::FieldSet<PositionFilter_WorldCircle>& f) {
  f.Add("circle", &PositionFilter_WorldCircle::circle);
}

void Position2DGeneratorUtils::FilterPositions(const engine::GameObject& generatorObject,
                                               std::vector<glm::vec2>* positions) {
  if (!positions) return;
  const auto* modeComponent = generatorObject.GetComponent<PositionFilter_Mode>();
  const bool discardOutside = !modeComponent || modeComponent->mode == PositionFilter_Mode::Mode::DiscardOutside;
  if (const auto* filter = generatorObject.GetComponent<PositionFilter_VisualRect>()) {
    const engine::GameObject& rectangleObject = RequireObject(filter->rectangleObject, generatorObject, "rectangleObject");
    const Rectangle rect = RequireComponent<WorldRectangle>(rectangleObject, "PositionFilter_VisualRect").rect;
    // Drops a point when the two flags differ. In DiscardOutside mode an inside point compares
    // true with true and stays; in KeepOutside mode it compares false with true and goes.
    RemoveWhere(*positions, [&](glm::vec2 p) { return discardOutside != rect.Contains(p); });
  }
  // Runs on what the rectangle left. With both shapes, DiscardOutside keeps points inside both,
  // and KeepOutside keeps points inside neither.
  if (const auto* filter = generatorObject.GetComponent<PositionFilter_WorldCircle>()) {
    const Circle circle = filter->circle;
    RemoveWhere(*positions, [&](glm::vec2 p) { return discardOutside != CircleUtils::IsInside(p, circle); });
  }
}

template void engine::ComponentRegistry::Register<PositionFilter_Mode>();
template void engine::ComponentRegistry::Register<PositionFilter_VisualRect>();
template void engine::ComponentRegistry::Register<PositionFilter_WorldCircle>();

}  // namespace kestrune
