/*
 * Hands the squeeze wall's systems to the system registry and its component types to the component
 * registry. The two functions share no state. The systems see to the wall's contents, the kids,
 * the holes and the sound, and end with three that pass pressure between kids through fields on
 * SqueezePressure.
 */
#include "mechanics/squeeze/squeeze_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/squeeze/squeeze_audio.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "mechanics/squeeze/squeeze_hole_group_spawner.h"
#include "mechanics/squeeze/squeeze_pressure.h"

namespace kestrune {

void RegisterSqueezeSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleGroupFromChildrenSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleGroupSpawner::Sys));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleEnterNextSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleContentUpdateSystem));
  registry.Register(KESTRUNE_SYSTEM(SqueezeCharacterAnimationSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SqueezeAudio::Sys));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleBlockedSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleGroupOpenHolesSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleLeaveSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleAnimationSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleDestroyBlockedSystem_Update));
  // These three form a chain within one physics step: the read stores each grabbed kid's
  // pressureFromSpring and the source's position, the wall's spread turns those into
  // targetPressure for the others, and the write moves the spring anchors. Run out of order, the
  // spread would work from a stale readStep. With the default fields, a targetPressure of 0.1 puts
  // the anchor at 0.2 + 0.1 x 5 = 0.7 along up.
  registry.Register(KESTRUNE_SYSTEM(SqueezePressure::SysReadFromJoint));
  registry.Register(KESTRUNE_SYSTEM(SqueezeHoleGroupPressure::Sys));
  registry.Register(KESTRUNE_SYSTEM(SqueezePressure::SysWriteToJoint));
}

void RegisterSqueezeComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<SqueezeHoleGroup>();
  ComponentRegistry::Register<SqueezeHole>();
  ComponentRegistry::Register<SqueezeHoleCloseWhenStuck>();
  ComponentRegistry::Register<SqueezeHoleGroupSpawner>();
  ComponentRegistry::Register<SqueezeCharacter>();
  ComponentRegistry::Register<SqueezeInput>();
  ComponentRegistry::Register<SqueezeAnimationId>();
  ComponentRegistry::Register<SqueezeCharacterAnimations>();
  ComponentRegistry::Register<SqueezeAudio>();
  ComponentRegistry::Register<SqueezePressure>();
  ComponentRegistry::Register<SqueezeHoleGroupPressure>();
}

}  // namespace kestrune
