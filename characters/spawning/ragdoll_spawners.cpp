/*
 * Two per-frame spawners put ragdolls under a group object: one refills a group that has stood
 * empty, the other swaps characters that lie still for ragdolls. Both take the same two steps:
 * RagdollSpawnerUtils::Create gets an instance from the scene's CharacterManager, then InitSpawned
 * pushes the velocity settings found on the spawner's own object onto the new bodies. The settings
 * components hold data only and have no system of their own.
 */
#include "characters/spawning/ragdoll_spawners.h"

#include <fmt/format.h>
#include <stdexcept>
#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/groups/character_group.h"
#include "characters/groups/group_item.h"
#include "characters/states/character_state_lie.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/log.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/component_fsm.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

// The timer is a described field too, so a scene can give it a head start: with minDelay 5 and
// timeSinceRequireSpawn 4, the first ragdoll comes after a little more than 1 s of an empty group.
void RagdollCharacterSpawner::DescribeFields(engine::FieldSet<RagdollCharacterSpawner>& f) {
  f.Add("targetGroup", &RagdollCharacterSpawner::targetGroup)
      .Add("minDelay", &RagdollCharacterSpawner::minDelay, {0, 1e6})
      .Add("timeSinceRequireSpawn", &RagdollCharacterSpawner::timeSinceRequireSpawn, {0, 1e6});
}

void ReplaceLyingByRagdollSpawner::DescribeFields(engine::FieldSet<ReplaceLyingByRagdollSpawner>& f) {
  f.Add("groupObject", &ReplaceLyingByRagdollSpawner::groupObject);
}

void RagdollSpawnerSettings_LinearVelocity::DescribeFields(engine::FieldSet<RagdollSpawnerSettings_LinearVelocity>& f) {
  f.Add("velocity", &RagdollSpawnerSettings_LinearVelocity::velocity, engine::PhysicsLimits::kSpeed);
}

void RagdollSpawnerSettings_AngularVelocity::DescribeFields(
    engine::FieldSet<RagdollSpawnerSettings_AngularVelocity>& f) {
  f.Add("angularVelocity", &RagdollSpawnerSettings_AngularVelocity::angularVelocity,
        engine::PhysicsLimits::kAngularSpeed);
}

void RagdollSpawnerSettings_ShadowPlane::DescribeFields(engine::FieldSet<RagdollSpawnerSettings_ShadowPlane>& f) {
  f.Add("shadowPlaneObject", &RagdollSpawnerSettings_ShadowPlane::shadowPlaneObject);
}

namespace {

// One vector shared by all callers, so its capacity survives from spawn to spawn. A caller must be
// done with it before anything else calls Bodies(), since both would hold the same list.
std::vector<engine::Rigidbody2D*>& Bodies() {
  static std::vector<engine::Rigidbody2D*> rbs;  // reused: holds nothing between calls
  return rbs;
}

// Depth first, the object's own bodies before those of its children. The recursion relies on
// GetComponents adding to out rather than replacing what is there.
void CollectBodies(engine::GameObject& object, std::vector<engine::Rigidbody2D*>& out) {
  object.GetComponents<engine::Rigidbody2D>(out);
  for (engine::GameObject* child : object.children()) CollectBodies(*child, out);
}

// A character lying still: lying, with its player stopped on the last frame.
bool LiesStill(const engine::GameObject& object) {
  // A missing link anywhere in this chain gives null and so the answer false; group children that
  // aren't characters are passed over that way.
  const Character* c = object.GetComponent<Character>();
  const ComponentFSM* fsm = c ? c->animationFsm.get() : nullptr;
  const SpriteAnimationPlayer* player = c ? c->animationPlayer.get() : nullptr;
  return fsm && player && dynamic_cast<CharacterStateLie*>(fsm->currentState()) && !player->isPlaying;
}

// The group is reached through the character's GroupItem, not through its parent object. If any
// link is missing, the character belongs to no group and nothing happens.
void LeaveGroup(Character& character) {
  const GroupItem* item = character.groupItem.get();
  engine::GameObject* groupObject = item ? item->groupObject.get() : nullptr;
  if (CharacterGroup* group = groupObject ? groupObject->GetComponent<CharacterGroup>() : nullptr)
    CharacterGroupUtils::Remove(*group, character);
}

}  // namespace

engine::GameObject& RagdollSpawnerUtils::Create(engine::GameObject& parent, const glm::vec3& position) {
  // Looked up on each call, so no pointer to a manager is kept from one spawn to the next.
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  InstantiatorComponent* instantiator = manager ? manager->ragdollInstantiator.get() : nullptr;
  if (!instantiator) throw std::runtime_error("Ragdolls need a CharacterManager with a ragdollInstantiator");
  return InstantiatorUtils::Create(*instantiator, &parent, position);
}

void RagdollSpawnerUtils::InitSpawned(const engine::GameObject& spawnerObj, engine::GameObject& instance) {
  std::vector<engine::Rigidbody2D*>& rbs = Bodies();
  rbs.clear();
  CollectBodies(instance, rbs);
  // Without the component the bodies keep the velocity they were created with; a component holding
  // zero still overwrites it with zero.
  if (const auto* linear = spawnerObj.GetComponent<RagdollSpawnerSettings_LinearVelocity>())
    for (engine::Rigidbody2D* body : rbs) body->SetVelocity(linear->velocity);
  if (const auto* angular = spawnerObj.GetComponent<RagdollSpawnerSettings_AngularVelocity>())
    for (engine::Rigidbody2D* body : rbs) body->SetAngularVelocity(angular->angularVelocity);
  // The list is static, so pointers left in it would outlive the ragdoll's bodies.
  rbs.clear();
  if (spawnerObj.GetComponent<RagdollSpawnerSettings_ShadowPlane>()) {
    // One flag for the whole program run: only the first spawner that carries the setting is
    // named, later ones stay silent.
    static bool logged = false;
    if (!logged)
      engine::Log::Warning(fmt::format("RagdollSpawnerSettings_ShadowPlane on {}: the setting is not handed to the "
                                       "ragdoll's shadows; name their surface in ProjectedShadow.targetSurfaceName",
                                       spawnerObj.name()));
    logged = true;
  }
}

void RagdollCharacterSpawner::Sys::OnUpdateInstance(RagdollCharacterSpawner& spawner) {
  engine::GameObject& group = RequireObject(spawner.targetGroup, spawner.gameObject(), "RagdollCharacterSpawner.targetGroup");
  if (group.childCount() > 0) return;  // the timer keeps its value while the group is full
  spawner.timeSinceRequireSpawn += engine::Clock::deltaTime();
  // The delay must be exceeded, not just reached: with minDelay 2 and steps of 0.5 s, the fourth
  // update reaches 2.0 and returns, the fifth reaches 2.5 and spawns.
  if (spawner.timeSinceRequireSpawn <= spawner.minDelay) return;
  engine::GameObject& ragdoll = RagdollSpawnerUtils::Create(group, spawner.gameObject().transform().position());
  RagdollSpawnerUtils::InitSpawned(spawner.gameObject(), ragdoll);
  // Reset to zero, so time beyond the delay isn't carried over. It comes last: if Create throws,
  // the timer keeps its value and the spawn stays due.
  spawner.timeSinceRequireSpawn = 0;
}

void ReplaceLyingByRagdollSpawner::Sys::OnUpdateInstance(ReplaceLyingByRagdollSpawner& spawner) {
  engine::GameObject& group =
      RequireObject(spawner.groupObject, spawner.gameObject(), "ReplaceLyingByRagdollSpawner.groupObject");
  // Backwards, so the ragdolls added at the end are not visited.
  for (int i = group.childCount() - 1; i >= 0; --i) {
    // Going down also keeps the indexes still to come valid should this child drop out of the
    // group during its step.
    engine::GameObject& child = group.GetChild(i);
    if (!LiesStill(child)) continue;
    // Dereferenced without a check because LiesStill is true only for an object that has a
    // Character.
    Character& character = *child.GetComponent<Character>();
    // Copied before the character leaves its group and is marked for destruction, so the ragdoll's
    // place depends on neither step.
    const glm::vec2 p = character.visiblePosition();
    LeaveGroup(character);
    DestroyStateUtils::MarkForDestroy(child);
    engine::GameObject& ragdoll = RagdollSpawnerUtils::Create(group, {p.x, p.y, 0.0f});
    RagdollSpawnerUtils::InitSpawned(spawner.gameObject(), ragdoll);
  }
}

// Explicit instantiations: they emit the registration code for these types here but don't run it.
// A component added to this file needs its own line.
template void engine::ComponentRegistry::Register<RagdollCharacterSpawner>();
template void engine::ComponentRegistry::Register<ReplaceLyingByRagdollSpawner>();
template void engine::ComponentRegistry::Register<RagdollSpawnerSettings_LinearVelocity>();
template void engine::ComponentRegistry::Register<RagdollSpawnerSettings_AngularVelocity>();
template void engine::ComponentRegistry::Register<RagdollSpawnerSettings_ShadowPlane>();
template void SystemRegistry::Register<RagdollCharacterSpawner::Sys>(std::string_view);
template void SystemRegistry::Register<ReplaceLyingByRagdollSpawner::Sys>(std::string_view);

}  // namespace kestrune
