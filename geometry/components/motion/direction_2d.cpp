/*
 * Keeps plane directions and z rotations in step with transforms, in opposite senses:
 * Direction2DFromTransform reads a transform axis into Direction2D, while Rotation2D is written
 * into the transform. The direction is computed by one shared helper, called both on enable and on
 * every update.
 */
#include "geometry/components/motion/direction_2d.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

void Direction2D::DescribeFields(engine::FieldSet<Direction2D>& f) {
  f.Add("direction", &Direction2D::direction, {-1e6, 1e6});
}
void Direction2DFromTransform::DescribeFields(engine::FieldSet<Direction2DFromTransform>& f) {
  f.Add("sourceAxis", &Direction2DFromTransform::sourceAxis);
}
void Rotation2D::DescribeFields(engine::FieldSet<Rotation2D>& f) {
  f.Add("rotation", &Rotation2D::rotation, {-1e5, 1e5});
}

// Drops the axis's z without rescaling, so an axis tilted out of the plane gives a shorter vector.
// An unparented object turned 90 degrees about z has its right axis at about (0, 1), which becomes
// the direction for X.
void Direction2DFromTransformUtils::UpdateDirFromTransform(const Direction2DFromTransform& source,
                                                           Direction2D& target) {
  const engine::Transform& t = source.transform();
  switch (source.sourceAxis) {
    case Direction2DFromTransform::SourceAxis::X:
      target.direction = {t.right().x, t.right().y};
      break;
    case Direction2DFromTransform::SourceAxis::Y:
      target.direction = {t.up().x, t.up().y};
      break;
    default:
      break;  // another axis value changes nothing
  }
}

// The Direction2D must sit on the same object as the source.
void Direction2DFromTransformReactiveSystem::OnEnable(Direction2DFromTransform& source) {
  Direction2DFromTransformUtils::UpdateDirFromTransform(
      source, RequireComponent<Direction2D>(source.gameObject(), "Direction2DFromTransform"));
}
void Direction2DFromTransformUpdateSystem::OnUpdateInstance(Direction2DFromTransform& source) {
  Direction2DFromTransformUtils::UpdateDirFromTransform(
      source, RequireComponent<Direction2D>(source.gameObject(), "Direction2DFromTransform"));
}

// Stores the angle in both places. Setting only the transform would be undone by the next
// Rotation2DToTransformSystem pass, and setting only the field would leave the transform stale
// until then.
void Rotation2DUtils::ResetRotation(Rotation2D& target, float rot) {
  target.rotation = rot;
  target.transform().SetRotationZ(rot);
}

void Rotation2DToTransformSystem::OnUpdateInstance(Rotation2D& r) { r.transform().SetRotationZ(r.rotation); }

template void engine::ComponentRegistry::Register<Direction2D>();
template void engine::ComponentRegistry::Register<Direction2DFromTransform>();
template void engine::ComponentRegistry::Register<Rotation2D>();
template void SystemRegistry::Register<Direction2DFromTransformUpdateSystem>(std::string_view);
template void SystemRegistry::Register<Rotation2DToTransformSystem>(std::string_view);
template void SystemRegistry::Register<Direction2DFromTransformReactiveSystem>(std::string_view);

}  // namespace kestrune
