/*
 * Swaps idle characters of a group for new ones in a single pass per spawner. OnUpdate runs
 * Replace under SpawnerRun::Guarded, and Replace notes where each removed character stood, then
 * asks for all the replacements in one Spawn call after the walk. Both vectors on Sys are scratch
 * space shared by all spawners, so Replace empties them before filling them.
 */
#include "characters/spawners/character_replace_idle_spawner.h"

#include <fmt/format.h>

#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "characters/states/character_state_idle.h"
#include "engine/core/objects/component_registration.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/logging/debug_extension.h"
#include "framework/system/component_fsm.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {
namespace {

constexpr const char* kSystem = "CharacterReplaceIdleSpawner.Sys";
constexpr float kMarkRadius = 2;

// An object without a DestroyState counts as staying alive.
bool BeingDestroyed(const engine::GameObject& object) {
  const auto* state = object.GetComponent<DestroyState>();
  return state && state->willBeDestroyed;
}

}  // namespace

void CharacterReplaceIdleSpawner::Sys::OnUpdate() {
  ForEach<CharacterReplaceIdleSpawner, SpawnGroupTarget>(
      [this](CharacterReplaceIdleSpawner& spawner, SpawnGroupTarget& target) {
        SpawnerRun::Guarded(spawner.report, kSystem, spawner.gameObject(), [&] { Replace(spawner, target); });
      });
}

void CharacterReplaceIdleSpawner::Sys::Replace(CharacterReplaceIdleSpawner& spawner,
                                               SpawnGroupTarget& target) {
  engine::GameObject& object = spawner.gameObject();
  engine::GameObject& groupObject = RequireObject(target.targetGroupObject, object, "targetGroupObject");
  // Leaving a group moves a child out from under it, so the walk runs over a copy.
  children.clear();
  for (engine::GameObject* child : groupObject.children()) children.push_back(child);
  points.clear();
  // The points come out in walk order: if children A, B and C are all replaced, Spawn receives the
  // places of C, B and A.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::GameObject& child = **it;
    Character* character = child.GetComponent<Character>();
    if (!character || BeingDestroyed(child)) continue;
    const ComponentFSM* fsm = character->animationFsm.get();
    const SpriteAnimationPlayer* player = character->animationPlayer.get();
    // When both are missing, the message names only the state machine.
    if (!fsm || !player) {
      SpawnerRun::ReportOnce(spawner.report, kSystem, object,
                             fmt::format("character '{}' has no {}; it is passed over", child.name(),
                                         fsm ? "animation player" : "state machine"));
      continue;
    }
    // Both tests must hold: an idle character still playing its animation is left for a later
    // update. The cast also accepts states derived from CharacterStateIdle, and a null current
    // state fails it.
    if (!dynamic_cast<CharacterStateIdle*>(fsm->currentState()) || !player->IsFinishedOrNotPlaying())
      continue;
    if (CharacterGroup* group = character->group()) CharacterGroupUtils::Remove(*group, *character);
    DestroyStateUtils::MarkForDestroy(child);
    // The child can still be read here because marking it only schedules its destruction for the
    // end of the frame.
    const glm::vec3 position = child.transform().position();
    points.emplace_back(position.x, position.y);
    DebugExtension::DebugCircle(position, {0, 0, 1}, {1, 0, 0, 1}, kMarkRadius);
  }
  // Drops the raw pointers, since the marked children won't outlive the frame.
  children.clear();
  if (!points.empty()) CharacterSpawnUtils::Spawn(object, points);
}

template void engine::ComponentRegistry::Register<CharacterReplaceIdleSpawner>();
template void SystemRegistry::Register<CharacterReplaceIdleSpawner::Sys>(std::string_view);

}  // namespace kestrune
