/*
 * Describes the authored fields of the spawner components and spawn settings, and keeps each
 * spawner pointed at the right instantiator. Nearly all of it is data that spawning code reads
 * elsewhere. The one behaviour is the system of SpawnInstantiatorReference, which picks the
 * instantiator by the spawner's representation type and falls back to the reference already held
 * when that fails.
 */
#include "characters/spawning/spawn_components.h"

#include <fmt/format.h>
#include <stdexcept>

#include "characters/entity/character_manager.h"
#include "characters/entity/character_representation.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"

namespace kestrune {
namespace {

constexpr engine::NumberRange kCount{0, 10000};          // characters; the pool size limit
// Starts at 0 because an offset is a pure distance; its direction comes from the angle settings.
constexpr engine::NumberRange kDistance{0, 1e4};         // world units
// Negative angles and more than a full turn are allowed, such as -90 or 450.
constexpr engine::NumberRange kAngle{-1e6, 1e6};         // degrees

}  // namespace

void SpawnCount::DescribeFields(engine::FieldSet<SpawnCount>& f) { f.Add("count", &SpawnCount::count, kCount); }

void SpawnGroupTarget::DescribeFields(engine::FieldSet<SpawnGroupTarget>& f) {
  f.Add("targetGroupObject", &SpawnGroupTarget::targetGroupObject);
}

// Still worth authoring although Sys overwrites it: the authored object is what remains while no
// instantiator can be resolved.
void SpawnInstantiatorReference::DescribeFields(engine::FieldSet<SpawnInstantiatorReference>& f) {
  f.Add("instantiatorObject", &SpawnInstantiatorReference::instantiatorObject);
}

void CharacterSpawnSettingsReference::DescribeFields(engine::FieldSet<CharacterSpawnSettingsReference>& f) {
  f.Add("spawnSettingsObject", &CharacterSpawnSettingsReference::spawnSettingsObject);
}

void CharacterSpawnSetting_Falling_Mode::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Falling_Mode>& f) {
  f.Add("mode", &CharacterSpawnSetting_Falling_Mode::mode);
}

void CharacterSpawnSetting_SetCreatedAsReference::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_SetCreatedAsReference>& f) {
  f.Add("targetObject", &CharacterSpawnSetting_SetCreatedAsReference::targetObject);
}

void CharacterSpawnSetting_Reset_Offset::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_Offset>& f) {
  f.Add("offset", &CharacterSpawnSetting_Reset_Offset::offset, kDistance);
}

// Shares its bounds with the fixed offset above, so a fixed distance and a randomized one obey the
// same limits.
void CharacterSpawnSetting_Reset_OffsetRandomized::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_Reset_OffsetRandomized>& f) {
  f.Add("offsetRange", &CharacterSpawnSetting_Reset_OffsetRandomized::offsetRange, kDistance);
}

void CharacterSpawnSetting_Reset_Angle::DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_Angle>& f) {
  f.Add("angle", &CharacterSpawnSetting_Reset_Angle::angle, kAngle);
}

void CharacterSpawnSetting_Reset_AngleRandomized::DescribeFields(
    engine::FieldSet<CharacterSpawnSetting_Reset_AngleRandomized>& f) {
  f.Add("angleRange", &CharacterSpawnSetting_Reset_AngleRandomized::angleRange, kAngle);
}

void SpawnInstantiatorReference::Sys::OnUpdateInstance(SpawnInstantiatorReference& reference) {
  // A spawner without a type component counts as WalkRun. The type is worked out before the try
  // block so that the error message can name it.
  const auto* typeComponent = reference.GetComponent<CharacterRepresentationTypeComponent>();
  const CharacterRepresentationType type = typeComponent ? typeComponent->type : CharacterRepresentationType::WalkRun;
  // A spawner that can't be resolved must not keep the spawners after it from being refreshed,
  // so its failure stays here; it keeps its authored reference and is reported once.
  try {
    CharacterManager* manager = FirstInstance<CharacterManager>::Object();
    // Thrown only to reach the catch below, so a missing manager and a failed instantiator lookup
    // share one path: keep the reference, report once.
    if (!manager) throw std::runtime_error("no CharacterManager is enabled");
    // If GetInstantiator throws, the assignment never happens. The reference then keeps its last
    // value, which is the authored one or, after an earlier success, the one resolved then.
    reference.instantiatorObject = &CharacterManagerUtils::GetInstantiator(*manager, type);
    // Cleared only after a success, so each new run of failures is reported once: fail, fail,
    // succeed, fail logs at the first and the fourth update.
    reference.reportedUnresolved_ = false;
  } catch (const std::exception& e) {
    // The system runs every frame; without this return a spawner that stays unresolved would log
    // an error each time.
    if (reference.reportedUnresolved_) return;
    reference.reportedUnresolved_ = true;
    engine::Log::Error(fmt::format("SpawnInstantiatorReference on {} keeps its instantiatorObject: no instantiator "
                                   "for type {} ({})",
                                   reference.gameObject().name(), engine::EnumName(type), e.what()));
  }
}

// Explicit instantiations, one per component type. Marker settings without fields need theirs as
// well, even though their DescribeFields is an empty body in the header.
template void engine::ComponentRegistry::Register<SpawnCount>();
template void engine::ComponentRegistry::Register<SpawnGroupTarget>();
template void engine::ComponentRegistry::Register<SpawnInstantiatorReference>();
template void engine::ComponentRegistry::Register<CharacterSpawnSettingsReference>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_SetInactive>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Falling_Mode>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_SetCreatedAsReference>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset_ModeOutOfScreen>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset_ModeWithOffset>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset_Offset>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset_OffsetRandomized>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset_Angle>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset_AngleFromPos>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset_AngleRandomized>();
template void engine::ComponentRegistry::Register<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset>();
// The only system registered here; the other components are plain data with no update of their
// own.
template void SystemRegistry::Register<SpawnInstantiatorReference::Sys>(std::string_view);

}  // namespace kestrune
