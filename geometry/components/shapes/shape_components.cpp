/*
 * Tests points against rectangles and circles held by other objects, and feeds radii into circles
 * and colliders. The two check systems share ShapeAndPoint and the one isInside flag; each writes
 * the flag only if the shape object carries its kind of shape, so with both present the system
 * that runs last decides. A CircleComponent may itself be refilled by
 * CircleComponentFromTransformAndRadius, and a check sees the new circle only when it runs after
 * that. The collider radius is copied on enable, not per update.
 */
#include "geometry/components/shapes/shape_components.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {

namespace {

// The shape object and the point to test, both required of a GeometryShapeState.
engine::GameObject* ShapeAndPoint(const GeometryShapeState& state, glm::vec2& point) {
  const engine::GameObject& object = state.gameObject();
  const auto& reference = RequireComponent<ShapeObjectReference>(object, "GeometryShapeState");
  // Set before the handle is resolved, so the point is filled in even when the returned shape is
  // null.
  point = RequireComponent<Position2D>(object, "GeometryShapeState").position;
  return reference.shapeObject.get();
}

}  // namespace

void ShapeObjectReference::DescribeFields(engine::FieldSet<ShapeObjectReference>& f) {
  f.Add("shapeObject", &ShapeObjectReference::shapeObject);
}
void GeometryShapeState::DescribeFields(engine::FieldSet<GeometryShapeState>& f) {
  f.Add("isInside", &GeometryShapeState::isInside);
}
void CircleComponent::DescribeFields(engine::FieldSet<CircleComponent>& f) {
  f.Add("circle", &CircleComponent::circle);
}
void CircleComponentFromTransformAndRadius::DescribeFields(
    engine::FieldSet<CircleComponentFromTransformAndRadius>& f) {
  f.Add("sourceObject", &CircleComponentFromTransformAndRadius::sourceObject);
}
void CircleColliderRadiusFromRadius::DescribeFields(engine::FieldSet<CircleColliderRadiusFromRadius>& f) {
  f.Add("requireUpdate", &CircleColliderRadiusFromRadius::requireUpdate);
}

void GeometryShapeStateCheckRectSystem::OnUpdateInstance(GeometryShapeState& state) {
  glm::vec2 point;
  engine::GameObject* shape = ShapeAndPoint(state, point);
  if (!shape) return;
  // Without a WorldRectangle the flag is left alone; writing false here would wipe out the answer
  // of the circle check.
  if (auto* rect = shape->GetComponent<WorldRectangle>()) state.isInside = rect->rect.Contains(point);
}

void GeometryShapeStateCheckCircleSystem::OnUpdateInstance(GeometryShapeState& state) {
  glm::vec2 point;
  engine::GameObject* shape = ShapeAndPoint(state, point);
  if (!shape) return;
  // Mirrors the rectangle check: an object without a circle leaves standing what the rectangle
  // check wrote.
  if (auto* circle = shape->GetComponent<CircleComponent>())
    state.isInside = CircleUtils::IsInside(point, circle->circle);
}

void CircleComponentFromTransformAndRadius::Sys::OnUpdateInstance(CircleComponentFromTransformAndRadius& c) {
  const engine::GameObject& object = c.gameObject();
  auto& target = RequireComponent<CircleComponent>(object, "CircleComponentFromTransformAndRadius");
  const engine::GameObject& source = RequireObject(c.sourceObject, object, "sourceObject");
  const float radius = RequireComponent<Radius>(source, "CircleComponentFromTransformAndRadius").value;
  // The centre comes from this component's own object, while sourceObject lends just its radius:
  // own position (3, 4, 9) and a source Radius of 2 give centre (3, 4) and radius 2.
  const glm::vec3 p = c.transform().position();
  target.circle.center = {p.x, p.y};
  target.circle.radius = radius;
}

// A Radius changed while the object stays enabled reaches the collider at the next enable.
void CircleColliderRadiusFromRadiusSystem_Reactive::OnEnable(CircleColliderRadiusFromRadius& c) {
  // Tested first, so with the flag off neither a collider nor a Radius has to be present.
  if (!c.requireUpdate) return;
  const engine::GameObject& object = c.gameObject();
  auto& collider = RequireComponent<engine::CircleCollider2D>(object, "CircleColliderRadiusFromRadius");
  collider.radius = RequireComponent<Radius>(object, "CircleColliderRadiusFromRadius").value;
}

// Explicit instantiations emit the registration templates for these types here, so that other
// translation units can link to them.
template void engine::ComponentRegistry::Register<ShapeObjectReference>();
template void engine::ComponentRegistry::Register<GeometryShapeState>();
template void engine::ComponentRegistry::Register<CircleComponent>();
template void engine::ComponentRegistry::Register<CircleComponentFromTransformAndRadius>();
template void engine::ComponentRegistry::Register<CircleColliderRadiusFromRadius>();
template void SystemRegistry::Register<CircleComponentFromTransformAndRadius::Sys>(std::string_view);
template void SystemRegistry::Register<GeometryShapeStateCheckRectSystem>(std::string_view);
template void SystemRegistry::Register<GeometryShapeStateCheckCircleSystem>(std::string_view);
template void SystemRegistry::Register<CircleColliderRadiusFromRadiusSystem_Reactive>(std::string_view);

}  // namespace kestrune
