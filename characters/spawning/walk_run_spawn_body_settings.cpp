/*
 * Describes the fields that set a spawned body's size, speed, direction, layer and physics offset,
 * and instantiates registration for them and for four markers without fields. The range passed to
 * Add limits the authored number; fields holding a handle or an enum are added without one. The
 * ranges are separate per field, so nothing here compares one setting with another.
 */
#include "characters/spawning/walk_run_spawn_settings.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

// Settings of the spawned characters' bodies: radius, physics, speed and gait.

namespace kestrune {

namespace {
// Authored angles may wind a few turns; beyond that a value is a typing error.
constexpr engine::NumberRange kAngle{-3600, 3600};
}  // namespace

void CharacterSpawnSetting_Velocity::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Velocity>& f) {
  // Velocity is a signed vector, so the range is symmetric: {-1000, 1000} admits movement toward
  // negative x or y, which a range from 0 would refuse.
  f.Add("velocity", &CharacterSpawnSetting_Velocity::velocity, {-1000, 1000});
}
void CharacterSpawnSetting_RandomRadius::DescribeFields(engine::FieldSet<CharacterSpawnSetting_RandomRadius>& f) {
  // Starts at 0 since the change already goes either way; a radius of 0.8 with 0.2 here spans 0.6
  // to 1.0.
  f.Add("radiusRandomness", &CharacterSpawnSetting_RandomRadius::radiusRandomness, {0, 10});
}
void CharacterSpawnSetting_MoveDir::DescribeFields(engine::FieldSet<CharacterSpawnSetting_MoveDir>& f) {
  // Ten turns each way are accepted, so 450 passes and means the same direction as 90, while 3700
  // is refused.
  f.Add("angle", &CharacterSpawnSetting_MoveDir::angle, kAngle);
}
void CharacterSpawnSetting_Radius::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Radius>& f) {
  f.Add("radius", &CharacterSpawnSetting_Radius::radius, {0, 100});
}
void CharacterSpawnSetting_MovementSettings::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_MovementSettings>& f) {
  f.Add("movementSettings", &CharacterSpawnSetting_MovementSettings::movementSettings);
}
void CharacterSpawnSetting_PhysicsLayer::DescribeFields(engine::FieldSet<CharacterSpawnSetting_PhysicsLayer>& f) {
  f.Add("physicsLayer", &CharacterSpawnSetting_PhysicsLayer::physicsLayer);
}
void CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>& f) {
  // A negative distance shifts the body against the look direction, so both signs are accepted.
  f.Add("distance", &CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir::distance, {-1000, 1000});
}

template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Velocity>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_RandomRadius>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_MoveDir>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Radius>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_IsKinematic>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_MovementSettings>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_PhysicsLayer>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_DisablePhysicsCollider>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_InitWithRunStep>();

}  // namespace kestrune
