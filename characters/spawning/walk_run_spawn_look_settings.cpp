/*
 * Describes the fields that turn spawned characters, given as an angle, a range of angles, a
 * target object, a batch position or a world point, and instantiates their registration. Angles
 * share one range and the world point has another. The markers for random mirroring, random
 * pointing and random looking carry no data, so they have a Register line and no DescribeFields.
 */
#include "characters/spawning/walk_run_spawn_settings.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

// Settings of where the spawned characters look and point, and their mirroring.

namespace kestrune {

namespace {
// Authored angles may wind a few turns; beyond that a value is a typing error.
constexpr engine::NumberRange kAngle{-3600, 3600};
// Looser than the angle limit because a point is a position in world units: a coordinate of 5000
// is valid here but would be refused as an angle.
constexpr engine::NumberRange kWorld{-1e6, 1e6};
}  // namespace

void CharacterSpawnSetting_SetLookDirAngle::DescribeFields(engine::FieldSet<CharacterSpawnSetting_SetLookDirAngle>& f) {
  f.Add("angle", &CharacterSpawnSetting_SetLookDirAngle::angle, kAngle);
}
void CharacterSpawnSetting_SetLookDirAngleRange::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_SetLookDirAngleRange>& f) {
  // Uses the same limits as the single look angle, since a value drawn from the range is used the
  // same way: it is added to the scene's angle.
  f.Add("angleRange", &CharacterSpawnSetting_SetLookDirAngleRange::angleRange, kAngle);
}
void CharacterSpawnSetting_PointInDirection::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_PointInDirection>& f) {
  f.Add("angle", &CharacterSpawnSetting_PointInDirection::angle, kAngle);
}
void CharacterSpawnSetting_PointAtTarget::DescribeFields(engine::FieldSet<CharacterSpawnSetting_PointAtTarget>& f) {
  f.Add("targetObject", &CharacterSpawnSetting_PointAtTarget::targetObject);
}
void CharacterSpawnSetting_PointAtTargetInGroup::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_PointAtTargetInGroup>& f) {
  // Positions start at 0 and -1 is refused, so this field has no value for "nobody".
  f.Add("idInGroup", &CharacterSpawnSetting_PointAtTargetInGroup::idInGroup, {0, 1e6});
}
void CharacterSpawnSetting_LookAtTargetPoint::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_LookAtTargetPoint>& f) {
  f.Add("point", &CharacterSpawnSetting_LookAtTargetPoint::point, kWorld);
}

template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomizeMirrored>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomizePointingAngle>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_SetLookDirAngle>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_SetLookDirAngleRange>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomizeLookDirAngle>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_PointInDirection>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_PointAtTarget>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_PointAtTargetInGroup>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_LookAtTargetPoint>();

}  // namespace kestrune
