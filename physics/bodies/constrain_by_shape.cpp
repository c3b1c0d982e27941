#include "physics/bodies/constrain_by_shape.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/shapes/shape_components.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/circle.h"
#include "geometry/math/rect_utils.h"

namespace kestrune {

namespace {

engine::GameObject* MovedObject(ConstrainByShape& c) {
  if (auto* target = c.GetComponent<ConstrainTarget>()) return target->targetObject.get();
  return &c.gameObject();
}

// One axis of keeping the box [boxMin, boxMax] inside [lo, hi], as RectUtils::KeepInside does
// (raised to lo first, then lowered to hi; a box at least as wide is centred on the range), but
// an open side never binds. Kept in bounds rather than as a rectangle stretched to the largest
// float: a position plus such a width loses the finite side to rounding.
float AxisShift(float boxMin, float boxMax, float lo, float hi, bool bindLo, bool bindHi) {
  if (bindLo && bindHi && boxMax - boxMin >= hi - lo) return (lo + hi) / 2 - (boxMin + boxMax) / 2;
  float shift = 0;
  if (bindLo && boxMin < lo) shift = lo - boxMin;
  if (bindHi && boxMax + shift > hi) shift = hi - boxMax;
  return shift;
}

}  // namespace

void ConstrainByShape::DescribeFields(engine::FieldSet<ConstrainByShape>& f) {
  f.Add("shapeObject", &ConstrainByShape::shapeObject);
}
void ConstrainTarget::DescribeFields(engine::FieldSet<ConstrainTarget>& f) {
  f.Add("targetObject", &ConstrainTarget::targetObject);
}
void ConstrainByShapeRectSettings::DescribeFields(engine::FieldSet<ConstrainByShapeRectSettings>& f) {
  f.Add("constrainMinX", &ConstrainByShapeRectSettings::constrainMinX)
      .Add("constrainMaxX", &ConstrainByShapeRectSettings::constrainMaxX)
      .Add("constrainMinY", &ConstrainByShapeRectSettings::constrainMinY)
      .Add("constrainMaxY", &ConstrainByShapeRectSettings::constrainMaxY);
}

void ConstrainByShape::ConstrainByRectangleSystem::OnUpdateInstance(ConstrainByShape& c) {
  const engine::GameObject* shape = c.shapeObject.get();
  const auto* rectangle = shape ? shape->GetComponent<WorldRectangle>() : nullptr;
  if (!rectangle) return;
  const Rectangle& o = rectangle->rect;
  // Without settings every side binds; with them only the sides set true.
  const auto* settings = c.GetComponent<ConstrainByShapeRectSettings>();
  const bool minX = !settings || settings->constrainMinX, maxX = !settings || settings->constrainMaxX;
  const bool minY = !settings || settings->constrainMinY, maxY = !settings || settings->constrainMaxY;
  engine::GameObject* moved = MovedObject(c);
  if (!moved) return;
  engine::Transform& transform = moved->transform();
  const glm::vec3 p = transform.position();
  const auto* padding = moved->GetComponent<PaddingComponent>();
  const Rectangle box = RectUtils::AroundPoint({p.x, p.y}, padding ? padding->padding : Padding::zero);
  const glm::vec2 shift{AxisShift(box.xMin(), box.xMax(), o.xMin(), o.xMax(), minX, maxX),
                        AxisShift(box.yMin(), box.yMax(), o.yMin(), o.yMax(), minY, maxY)};
  if (shift != glm::vec2(0, 0)) transform.SetPosition(p + glm::vec3(shift, 0));
}

void ConstrainByShape::ConstrainByCircleSystem::OnUpdateInstance(ConstrainByShape& c) {
  const engine::GameObject* shape = c.shapeObject.get();
  const auto* circle = shape ? shape->GetComponent<CircleComponent>() : nullptr;
  if (!circle) return;
  engine::GameObject* moved = MovedObject(c);
  if (!moved) return;
  const glm::vec3 p = moved->transform().position();
  moved->transform().SetPosition({CircleUtils::Clamp({p.x, p.y}, circle->circle), 0});
}

template void engine::ComponentRegistry::Register<ConstrainByShape>();
template void engine::ComponentRegistry::Register<ConstrainTarget>();
template void engine::ComponentRegistry::Register<ConstrainByShapeRectSettings>();
template void SystemRegistry::Register<ConstrainByShape::ConstrainByRectangleSystem>(std::string_view);
template void SystemRegistry::Register<ConstrainByShape::ConstrainByCircleSystem>(std::string_view);

}  // namespace kestrune
