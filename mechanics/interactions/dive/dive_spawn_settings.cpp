/*
 * Ties each setting's member to the name and number range under which the engine's field set knows
 * it, and instantiates registration for all the setting types. Nothing here applies a value to a
 * diver; the components only hold data until a spawn reads it. Repel and EnableHoleCheck have no
 * body here because the header gives them an empty one.
 */
#include "mechanics/interactions/dive/dive_spawn_settings.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"

namespace kestrune {

void DiveCharacterSpawnSetting_RepelRadius::DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_RepelRadius>& f) {
  f.Add("radius", &DiveCharacterSpawnSetting_RepelRadius::radius, {1e-3, 100});
}

void DiveCharacterSpawnSetting_RepelForce::DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_RepelForce>& f) {
  f.Add("force", &DiveCharacterSpawnSetting_RepelForce::force, {-1e5, 1e5});
}

void DiveCharacterSpawnSetting_RandomizeVariant::DescribeFields(
    engine::FieldSet<DiveCharacterSpawnSetting_RandomizeVariant>& f) {
  // No range goes with this list, while the single variant below is given 0..63. randomBag is left
  // out because it is runtime state built from the list.
  f.Add("variants", &DiveCharacterSpawnSetting_RandomizeVariant::variants);
}

void DiveCharacterSpawnSetting_Variant::DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_Variant>& f) {
  f.Add("variant", &DiveCharacterSpawnSetting_Variant::variant, {0, 63});
}

void DiveCharacterSpawnSetting_Drag::DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_Drag>& f) {
  f.Add("drag", &DiveCharacterSpawnSetting_Drag::drag, {0, 1e4});
}

void DiveCharacterSpawnSetting_Velocity::DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_Velocity>& f) {
  f.Add("velocity", &DiveCharacterSpawnSetting_Velocity::velocity, engine::PhysicsLimits::kSpeed);
}

// Each of these lines emits the code of Register for one type in this translation unit; none of
// them calls it.
template void engine::ComponentRegistry::Register<DiveCharacterSpawnSetting_Repel>();
template void engine::ComponentRegistry::Register<DiveCharacterSpawnSetting_RepelRadius>();
template void engine::ComponentRegistry::Register<DiveCharacterSpawnSetting_RepelForce>();
template void engine::ComponentRegistry::Register<DiveCharacterSpawnSetting_RandomizeVariant>();
template void engine::ComponentRegistry::Register<DiveCharacterSpawnSetting_Variant>();
template void engine::ComponentRegistry::Register<DiveCharacterSpawnSetting_Drag>();
template void engine::ComponentRegistry::Register<DiveCharacterSpawnSetting_EnableHoleCheck>();
template void engine::ComponentRegistry::Register<DiveCharacterSpawnSetting_Velocity>();

}  // namespace kestrune
