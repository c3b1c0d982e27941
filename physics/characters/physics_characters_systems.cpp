/*
 * Registers the systems and components of the character physics code, and connects
 * KinematicRelease to the input collider code through a function pointer. That pointer lets the
 * release code switch colliders without including the input headers. Systems go into the registry
 * object passed in, while components are registered through free functions in a namespace. A new
 * component that has its own system needs an entry in both functions.
 */
#include "physics/characters/physics_characters_systems.h"

#include "characters/entity/character.h"
#include "characters/input/character_input_object_state.h"
#include "characters/input/character_input_object_utils.h"
#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/characters/force_buffer_character_io.h"
#include "physics/characters/force_buffer_condition_is_idle.h"
#include "physics/characters/force_buffer_force_directional_input.h"
#include "physics/characters/force_buffer_force_keep_on_screen.h"
#include "physics/characters/force_buffer_force_to_center_of_cluster.h"
#include "physics/characters/force_buffer_force_to_target_if_condition_is_met.h"
#include "physics/characters/force_buffer_multiply_per_object.h"
#include "physics/characters/force_buffer_reset_if_close.h"
#include "physics/characters/constrained_mass.h"
#include "physics/characters/group_shapes.h"
#include "physics/characters/kinematic_release.h"
#include "physics/characters/repel_effector.h"
#include "physics/characters/rigidbody_2d_group_from_character_group.h"
#include "physics/characters/set_constraints.h"

namespace kestrune {

namespace {
// A character without an input collider state has no input collider to switch.
void SwitchInputCollider(Character& character, bool enabled) {
  // Returning quietly matters here: the release loop calls this for every live character in its
  // queue, including those that were never set up for input.
  if (CharacterInputObjectState* state = character.inputObjectState.get())
    CharacterInputObjectUtils::SetInputColliderEnabled(*state, enabled);
}
}  // namespace

void RegisterPhysicsCharactersSystems(SystemRegistry& registry) {
  // Set in both registration functions, so the hook is in place whichever of them runs first or
  // alone. Setting it twice stores the same pointer again.
  KinematicRelease::setInputColliderEnabled = &SwitchInputCollider;
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromCharacterGroup::Sys));
  // The circle takes two systems because its pull reads the Radius that the early one keeps in
  // step with the member count. The square sizes and pushes in a single system.
  registry.Register(KESTRUNE_SYSTEM(CircleGroupShapeSystem_EarlyPhysicsUpdate));
  registry.Register(KESTRUNE_SYSTEM(CircleGroupShapeSystem_PhysicsUpdate));
  registry.Register(KESTRUNE_SYSTEM(RectGroupShapeSystem_PhysicsUpdate));
  registry.Register(KESTRUNE_SYSTEM(SetConstraints::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetKinematic::Sys));
  // From here to the write back, the entries follow the path of the data: the buffer is read from
  // the group, conditions and forces are worked out, then the forces are reset or scaled, and
  // finally written to the group.
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer_ReadFromCharacterGroup));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferConditionIsIdle::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_ToCenterOfClusterSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_DirectionalInput::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_ToTargetIfConditionIsMet::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_KeepOnScreen::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_KeepOnScreenSeparateAxis::Sys));
  // The reset and the multiplier act on forces already in the buffer, so they belong after the
  // force sources. Between themselves their order makes no difference for finite factors, as a
  // zeroed force stays zero when scaled.
  registry.Register(KESTRUNE_SYSTEM(ForceBufferResetIfClose::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferMultiplyPerObject::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer_WriteToCharacterGroup));
  registry.Register(KESTRUNE_SYSTEM(ConstrainedMassShapeRectPhysicsSystem));
  registry.Register(KESTRUNE_SYSTEM(ConstrainedMassShapeCirclePhysicsSystem));
  registry.Register(KESTRUNE_SYSTEM(RepelEffectorSystem_PhysicsUpdate));
  // Calls the hook set at the top of this function; with a null hook it would still move
  // characters to their new group but leave their input colliders on.
  registry.Register(KESTRUNE_SYSTEM(KinematicRelease::Sys));
  registry.Register(KESTRUNE_SYSTEM(ConstrainedMassShapeRectVisibilityUpdateSystem));
  registry.Register(KESTRUNE_SYSTEM(ConstrainedMassShapeCircleVisibilityUpdateSystem));
  registry.Register(KESTRUNE_SYSTEM(ConstrainedMassShapeRectVisibilityReactiveSystem));
  registry.Register(KESTRUNE_SYSTEM(ConstrainedMassShapeCircleVisibilityReactiveSystem));
  registry.Register(KESTRUNE_SYSTEM(ConstrainedMassVisibilityReactiveSystem));
}

void RegisterPhysicsCharactersComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  KinematicRelease::setInputColliderEnabled = &SwitchInputCollider;
  // The .cpp files of types such as KinematicRelease and CircleGroupShape hold explicit
  // instantiations of Register for them; a new entry here should follow the same pattern so that
  // the call links.
  ComponentRegistry::Register<Rigidbody2DGroupFromCharacterGroup>();
  ComponentRegistry::Register<SetConstraints>();
  ComponentRegistry::Register<SetKinematic>();
  ComponentRegistry::Register<KinematicRelease>();
  ComponentRegistry::Register<ForceBufferConditionIsIdle>();
  ComponentRegistry::Register<ForceBufferForce_ToCenterOfCluster>();
  ComponentRegistry::Register<ForceBufferForce_DirectionalInput>();
  ComponentRegistry::Register<ForceBufferForce_ToTargetIfConditionIsMet>();
  ComponentRegistry::Register<ForceBufferForce_KeepOnScreen>();
  ComponentRegistry::Register<ForceBufferForce_KeepOnScreenSeparateAxis>();
  ComponentRegistry::Register<ForceBufferResetIfClose>();
  ComponentRegistry::Register<ForceBufferMultiplyPerObject>();
  ComponentRegistry::Register<CircleGroupShape>();
  ComponentRegistry::Register<RectGroupShape>();
  ComponentRegistry::Register<ConstrainedMassPhysics>();
  ComponentRegistry::Register<ConstrainedMassVisibility>();
  ComponentRegistry::Register<RepelEffector>();
}

}  // namespace kestrune
