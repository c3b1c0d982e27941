/*
 * Describes the authored fields of the walk/run spawn settings and instantiates the registration
 * of 28 setting types. Of these, 19 have a DescribeFields that pairs a name with a pointer to a
 * member, plus a number range where the value is numeric; the other nine are markers whose
 * presence is the whole setting. The functions share nothing but the two range constants, so their
 * order does not matter. Adding a setting with data takes a class in the header, a DescribeFields
 * and a Register line.
 */
#include "characters/spawning/walk_run_spawn_settings.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"

namespace kestrune {

namespace {
// Authored angles may wind a few turns; beyond that a value is a typing error.
constexpr engine::NumberRange kAngle{-3600, 3600};
// A million world units from the origin in either direction, used for the look-at point only; the
// other numeric fields take kAngle or their own limits.
constexpr engine::NumberRange kWorld{-1e6, 1e6};
}  // namespace

void CharacterSpawnSetting_Velocity::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Velocity>& f) {
  // The string is the key in authored data and the pointer is the member it fills, so renaming the
  // member leaves existing data readable while changing the string does not.
  f.Add("velocity", &CharacterSpawnSetting_Velocity::velocity, {-1000, 1000});
}
void CharacterSpawnSetting_SetLookDirAngle::DescribeFields(engine::FieldSet<CharacterSpawnSetting_SetLookDirAngle>& f) {
  // Three settings here use the name "angle"; they do not clash because a FieldSet belongs to one
  // setting type.
  f.Add("angle", &CharacterSpawnSetting_SetLookDirAngle::angle, kAngle);
}
void CharacterSpawnSetting_SetLookDirAngleRange::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_SetLookDirAngleRange>& f) {
  f.Add("angleRange", &CharacterSpawnSetting_SetLookDirAngleRange::angleRange, kAngle);
}
void CharacterSpawnSetting_RandomRadius::DescribeFields(engine::FieldSet<CharacterSpawnSetting_RandomRadius>& f) {
  f.Add("radiusRandomness", &CharacterSpawnSetting_RandomRadius::radiusRandomness, {0, 10});
}
void CharacterSpawnSetting_Voice::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Voice>& f) {
  // The range admits 1025 values: -1 for no chosen voice and the ids 0 to 1023.
  f.Add("voiceId", &CharacterSpawnSetting_Voice::voiceId, {-1, 1023});
}
void CharacterSpawnSetting_State::DescribeFields(engine::FieldSet<CharacterSpawnSetting_State>& f) {
  // An enum takes no number range; its names are the four that EnumNames lists for it in the
  // header.
  f.Add("state", &CharacterSpawnSetting_State::state);
}
void CharacterSpawnSetting_PointInDirection::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_PointInDirection>& f) {
  f.Add("angle", &CharacterSpawnSetting_PointInDirection::angle, kAngle);
}
void CharacterSpawnSetting_PointAtTarget::DescribeFields(engine::FieldSet<CharacterSpawnSetting_PointAtTarget>& f) {
  // The field refers to an object, so there is no range to give; an empty handle is legal and
  // means pointing at nothing.
  f.Add("targetObject", &CharacterSpawnSetting_PointAtTarget::targetObject);
}
void CharacterSpawnSetting_PointAtTargetInGroup::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_PointAtTargetInGroup>& f) {
  // The upper limit only bounds the number's size: it does not depend on how many characters a
  // batch holds, so it cannot tell whether the position exists in one.
  f.Add("idInGroup", &CharacterSpawnSetting_PointAtTargetInGroup::idInGroup, {0, 1e6});
}
void CharacterSpawnSetting_MoveDir::DescribeFields(engine::FieldSet<CharacterSpawnSetting_MoveDir>& f) {
  // Takes the same limits as the look and pointing angles, though this one is a world direction to
  // which the scene's angle is not added.
  f.Add("angle", &CharacterSpawnSetting_MoveDir::angle, kAngle);
}
void CharacterSpawnSetting_Radius::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Radius>& f) {
  f.Add("radius", &CharacterSpawnSetting_Radius::radius, {0, 100});
}
void CharacterSpawnSetting_MovementSettings::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_MovementSettings>& f) {
  f.Add("movementSettings", &CharacterSpawnSetting_MovementSettings::movementSettings);
}
void CharacterSpawnSetting_BoundsContainer::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_BoundsContainer>& f) {
  f.Add("containerObject", &CharacterSpawnSetting_BoundsContainer::containerObject);
}
void CharacterSpawnSetting_Bounds::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Bounds>& f) {
  f.Add("boundsObject", &CharacterSpawnSetting_Bounds::boundsObject);
}
void CharacterSpawnSetting_FallInHoleEnabled::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_FallInHoleEnabled>& f) {
  f.Add("fallInHoleEnabled", &CharacterSpawnSetting_FallInHoleEnabled::fallInHoleEnabled);
}
void CharacterSpawnSetting_InputColliderActive::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_InputColliderActive>& f) {
  f.Add("inputEnabled", &CharacterSpawnSetting_InputColliderActive::inputEnabled);
}
void CharacterSpawnSetting_PhysicsLayer::DescribeFields(engine::FieldSet<CharacterSpawnSetting_PhysicsLayer>& f) {
  f.Add("physicsLayer", &CharacterSpawnSetting_PhysicsLayer::physicsLayer);
}
void CharacterSpawnSetting_LookAtTargetPoint::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_LookAtTargetPoint>& f) {
  f.Add("point", &CharacterSpawnSetting_LookAtTargetPoint::point, kWorld);
}
void CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>& f) {
  // The sign picks the side: 14 moves the body ahead along the look direction, -14 behind.
  f.Add("distance", &CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir::distance, {-1000, 1000});
}

// Explicit instantiation produces Register for the named type in this source file; it does not run
// it. The type must be complete at this point, which the include of the settings header provides.
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomizeMirrored>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Velocity>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_EnableTalk>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomizePointingAngle>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_SetLookDirAngle>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_SetLookDirAngleRange>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomizeLookDirAngle>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomRadius>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Voice>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_State>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_PointInDirection>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_PointAtTarget>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_PointAtTargetInGroup>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_MoveDir>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Radius>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_IsKinematic>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_MovementSettings>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_BoundsContainer>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Bounds>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_FallInHoleEnabled>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_InputColliderActive>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_InputColliderActiveIfMousePresent>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_PhysicsLayer>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_DisablePhysicsCollider>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_LookAtTargetPoint>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_InitWithRunStep>();

}  // namespace kestrune
