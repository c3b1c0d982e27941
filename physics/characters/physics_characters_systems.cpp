#include "physics/characters/physics_characters_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/characters/kinematic_release.h"
#include "physics/characters/repel_effector.h"
#include "physics/characters/rigidbody_2d_group_from_character_group.h"
#include "physics/characters/set_constraints.h"

namespace kestrune {

void RegisterPhysicsCharactersSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromCharacterGroup::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetConstraints::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetKinematic::Sys));
  registry.Register(KESTRUNE_SYSTEM(RepelEffectorSystem_PhysicsUpdate));
  registry.Register(KESTRUNE_SYSTEM(KinematicRelease::Sys));
}

void RegisterPhysicsCharactersComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Rigidbody2DGroupFromCharacterGroup>();
  ComponentRegistry::Register<SetConstraints>();
  ComponentRegistry::Register<SetKinematic>();
  ComponentRegistry::Register<KinematicRelease>();
  ComponentRegistry::Register<RepelEffector>();
}

}  // namespace kestrune
