/*
 * Fills Position2D, Position2DList and Velocity2D components from other objects, and holds two
 * helpers for position lists. The update systems read a target, one child, all direct children or
 * another list, and write the result to components on their own object, where other systems can
 * pick it up. When a target or child can't be found, the old value stays in place; a required
 * component that is absent is an error instead.
 */
#include "geometry/components/positions/position_2d.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "geometry/components/motion/velocity_2d.h"
#include "geometry/math/vector_math.h"

namespace kestrune {

namespace {
// Drops z, so depth never enters a Position2D or a mean taken from transforms.
glm::vec2 WorldXY(const engine::GameObject& object) {
  const glm::vec3 p = object.transform().position();
  return {p.x, p.y};
}
}  // namespace

void Position2D::DescribeFields(engine::FieldSet<Position2D>& f) {
  f.Add("position", &Position2D::position, {-1e6, 1e6});
}
void Position2DList::DescribeFields(engine::FieldSet<Position2DList>& f) {
  f.Add("positions", &Position2DList::positions, {-1e6, 1e6});
}
void PositionsListReference::DescribeFields(engine::FieldSet<PositionsListReference>& f) {
  f.Add("positionsListObject", &PositionsListReference::positionsListObject);
}
void Position2DFromTarget::DescribeFields(engine::FieldSet<Position2DFromTarget>& f) {
  f.Add("targetObjectOrReference", &Position2DFromTarget::targetObjectOrReference);
}
void Position2DFromNthChild::DescribeFields(engine::FieldSet<Position2DFromNthChild>& f) {
  f.Add("followId", &Position2DFromNthChild::followId, {-1e6, 1e6});
}
void RotateAndScalePositions::DescribeFields(engine::FieldSet<RotateAndScalePositions>& f) {
  f.Add("angle", &RotateAndScalePositions::angle, {-1e5, 1e5})
      .Add("scale", &RotateAndScalePositions::scale, {-1e4, 1e4})
      .Add("positionsSourceObject", &RotateAndScalePositions::positionsSourceObject);
}

engine::GameObject* PositionsListReferenceUtils::GetPositionsList(engine::GameObject& object) {
  // A reference whose handle is unset does not fall back to the object itself, so callers must be
  // ready for a null result.
  if (auto* reference = object.GetComponent<PositionsListReference>())
    return reference->positionsListObject.get();
  return &object;
}

glm::vec2 Position2DGeneratorUtils::GetPositionInfiniteY(std::span<const glm::vec2> positions, float height,
                                                         int id) {
  const int n = static_cast<int>(positions.size());
  if (n < 1) throw std::out_of_range("GetPositionInfiniteY: the position pattern is empty");
  // In C++ the remainder of a negative id is zero or negative, and a negative one cast to size_t
  // would index far outside the pattern.
  if (id < 0) throw std::out_of_range("GetPositionInfiniteY: id " + std::to_string(id) + " is negative");
  // With 3 points, height 10 and id 7, this picks point 7 % 3 = 1 and raises it by 7 / 3 = 2
  // repeats, which is 20.
  const glm::vec2 base = positions[static_cast<std::size_t>(id % n)];
  return base + glm::vec2(0, static_cast<float>(id / n) * height);
}

void Position2DFromTarget::Sys::OnUpdateInstance(Position2DFromTarget& c) {
  engine::GameObject* target = ObjectReferenceUtils::GetObjectOrReference(c.targetObjectOrReference.get());
  // Without a target the last position is kept, and the own Position2D is not even looked up.
  if (!target) return;
  auto& own = RequireComponent<Position2D>(c.gameObject(), "Position2DFromTarget");
  // A Position2D on the target takes precedence over its transform, even where the two differ.
  if (auto* position = target->GetComponent<Position2D>())
    own.position = position->position;
  else
    own.position = WorldXY(*target);
}

void Position2DFromNthChild::Sys::OnUpdateInstance(Position2DFromNthChild& c) {
  const engine::GameObject& object = c.gameObject();
  const int count = object.childCount();
  // In 64 bits, so an id near the int limits can't overflow when counted from the end.
  long long i = c.followId;
  // With 4 children, -1 becomes 3, the last child, while -5 becomes -1 and is turned away below.
  if (i < 0) i += count;
  // An id that matches no child, as every id does when there are none, leaves position and
  // velocity as they were.
  if (i < 0 || i >= count) return;
  const engine::GameObject& child = object.GetChild(static_cast<int>(i));
  // Both outputs are optional and independent. The child needs a Rigidbody2D only if this object
  // has a Velocity2D; if the body is absent, the position has already been written when the error
  // is raised.
  if (auto* position = object.GetComponent<Position2D>()) position->position = WorldXY(child);
  if (auto* velocity = object.GetComponent<Velocity2D>())
    velocity->velocity =
        RequireComponent<engine::Rigidbody2D>(child, "Position2DFromNthChild's velocity").velocity();
}

void Position2DFromChildrenCenterOfMass::Sys::OnUpdateInstance(Position2DFromChildrenCenterOfMass& c) {
  const engine::GameObject& object = c.gameObject();
  const int count = object.childCount();
  // Also keeps the division below from being 0 / 0, which would write NaN.
  if (count == 0) return;
  auto& own = RequireComponent<Position2D>(object, "Position2DFromChildrenCenterOfMass");
  glm::vec2 sum(0, 0);
  for (int i = 0; i < count; ++i) sum += WorldXY(object.GetChild(i));
  // Each child counts the same, whatever its mass. Children at (0, 0), (4, 0) and (2, 6) give (2,
  // 2).
  own.position = sum / static_cast<float>(count);
}

void RotateAndScalePositions::Sys::OnUpdateInstance(RotateAndScalePositions& c) {
  const engine::GameObject& sourceObject =
      RequireObject(c.positionsSourceObject, c.gameObject(), "positionsSourceObject");
  const auto& source =
      RequireComponent<Position2DList>(sourceObject, "RotateAndScalePositions' source").positions;
  auto& own = RequireComponent<Position2DList>(c.gameObject(), "RotateAndScalePositions").positions;
  // The own list is replaced on each update, not added to: it takes the source's length, and index
  // i stays the counterpart of the source's index i. An empty source empties it.
  own.resize(source.size());
  // Turning (1, 0) by 90 degrees with scale 2 gives (0, 2). A negative scale also mirrors the
  // point through the origin.
  for (std::size_t i = 0; i < source.size(); ++i) own[i] = mathutils::rotate(source[i], c.angle) * c.scale;
}

template void engine::ComponentRegistry::Register<Position2D>();
template void engine::ComponentRegistry::Register<Position2DList>();
template void engine::ComponentRegistry::Register<PositionsListReference>();
template void engine::ComponentRegistry::Register<Position2DFromTarget>();
template void engine::ComponentRegistry::Register<Position2DFromNthChild>();
template void engine::ComponentRegistry::Register<Position2DFromChildrenCenterOfMass>();
template void engine::ComponentRegistry::Register<RotateAndScalePositions>();
// Position2D, Position2DList and PositionsListReference are plain data without a Sys, so they are
// listed only as components.
template void SystemRegistry::Register<Position2DFromTarget::Sys>(std::string_view);
template void SystemRegistry::Register<Position2DFromNthChild::Sys>(std::string_view);
template void SystemRegistry::Register<Position2DFromChildrenCenterOfMass::Sys>(std::string_view);
template void SystemRegistry::Register<RotateAndScalePositions::Sys>(std::string_view);

}  // namespace kestrune
