/*
 * Turns the placement of objects into floats: one coordinate, one rectangle edge, or the distance
 * between two points. All three systems resolve their source objects through ObjectReferenceUtils
 * again in each update. PositionOf is shared by the coordinate and the distance, so both prefer a
 * Position2D to the transform, while the edge comes from a WorldRectangle. The coordinate and edge
 * systems skip the write when there is no source, but the distance is still computed from the
 * stored points.
 */
#include "logic/sources/position_sources.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "scenes/values/float_value.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kWorld{-1e6, 1e6};

// The Position2D of the object as (x, y, 0), else its world position.
glm::vec3 PositionOf(const engine::GameObject& object) {
  // The 2D component wins whenever it exists, so the transform's own position, including its z, is
  // then ignored.
  if (const auto* position = object.GetComponent<Position2D>()) return {position->position, 0};
  return object.transform().position();
}
}  // namespace

void PositionToFloatValue::DescribeFields(engine::FieldSet<PositionToFloatValue>& f) {
  f.Add("positionSourceObject", &PositionToFloatValue::positionSourceObject).Add("axis", &PositionToFloatValue::axis);
}

void RectToFloatValue::DescribeFields(engine::FieldSet<RectToFloatValue>& f) {
  f.Add("sourceObject", &RectToFloatValue::sourceObject).Add("valueSource", &RectToFloatValue::valueSource);
}

void CalculateDistance::DescribeFields(engine::FieldSet<CalculateDistance>& f) {
  // The points are described as fields as well as the objects, since a point whose object is unset
  // serves as a fixed end of the distance.
  f.Add("obj1", &CalculateDistance::obj1)
      .Add("obj2", &CalculateDistance::obj2)
      .Add("point1", &CalculateDistance::point1, kWorld)
      .Add("point2", &CalculateDistance::point2, kWorld);
}

void PositionToFloatValue::Sys::OnUpdateInstance(PositionToFloatValue& source) {
  // Required before the source is resolved, so the FloatValue has to be there even while no source
  // is set.
  auto& value = RequireComponent<FloatValue>(source.gameObject(), "PositionToFloatValue");
  const engine::GameObject* followed = ObjectReferenceUtils::GetObjectOrReference(source.positionSourceObject.get());
  if (!followed) return;
  const glm::vec3 position = PositionOf(*followed);
  switch (source.axis) {
    case Axis::X: value.value = position.x; return;
    case Axis::Y: value.value = position.y; return;
    case Axis::Z: value.value = position.z; return;
  }
  // Each axis returns above, so only a number outside the enum gets here.
  throw std::out_of_range("axis of " + source.gameObject().name() + " is no axis");
}

void RectToFloatValue::Sys::OnUpdate() {
  ForEach<RectToFloatValue, FloatValue>([](RectToFloatValue& source, FloatValue& value) {
    const engine::GameObject* followed = ObjectReferenceUtils::GetObjectOrReference(source.sourceObject.get());
    if (!followed) return;
    // A missing source is skipped above, but a source that exists has to carry a WorldRectangle.
    const Rectangle& rect = RequireComponent<WorldRectangle>(*followed, "RectToFloatValue.sourceObject").rect;
    switch (source.valueSource) {
      case RectValueSource::xMin: value.value = rect.xMin(); return;
      case RectValueSource::xMax: value.value = rect.xMax(); return;
      case RectValueSource::yMin: value.value = rect.yMin(); return;
      case RectValueSource::yMax: value.value = rect.yMax(); return;
    }
    throw std::out_of_range("valueSource of " + source.gameObject().name() + " is no rectangle edge");
  });
}

void CalculateDistance::Sys::OnUpdate() {
  ForEach<CalculateDistance, FloatValue>([](CalculateDistance& distance, FloatValue& value) {
    // The position is stored in the component itself, so an authored point1 is overwritten as soon
    // as obj1 resolves. Converting to vec2 drops z: objects at (0, 0, 5) and (3, 4, 9) are 5
    // apart.
    if (const auto* object = ObjectReferenceUtils::GetObjectOrReference(distance.obj1.get()))
      distance.point1 = glm::vec2(PositionOf(*object));
    if (const auto* object = ObjectReferenceUtils::GetObjectOrReference(distance.obj2.get()))
      distance.point2 = glm::vec2(PositionOf(*object));
    value.value = glm::distance(distance.point1, distance.point2);
  });
}

template void engine::ComponentRegistry::Register<PositionToFloatValue>();
template void engine::ComponentRegistry::Register<RectToFloatValue>();
template void engine::ComponentRegistry::Register<CalculateDistance>();
template void SystemRegistry::Register<PositionToFloatValue::Sys>(std::string_view);
template void SystemRegistry::Register<RectToFloatValue::Sys>(std::string_view);
template void SystemRegistry::Register<CalculateDistance::Sys>(std::string_view);

}  // namespace kestrune
