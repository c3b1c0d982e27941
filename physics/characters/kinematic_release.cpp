/*
 * Drains a queue of characters and hands each one over to the target group, after switching off
 * its input collider and its kinematic control. The queue is emptied on success and on failure
 * alike, so a character is handled in at most one pass per time it was queued.
 */
#include "physics/characters/kinematic_release.h"

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

void KinematicRelease::DescribeFields(engine::FieldSet<KinematicRelease>& f) {
  f.Add("targetGroup", &KinematicRelease::targetGroup);
}

namespace {
void Empty(FastList<engine::Handle<Character>>& queue) {
  for (auto& queued : queue) queued = nullptr;  // no stale handles behind the count
  queue.ClearWithoutCleanup();
}
}  // namespace

void KinematicRelease::Sys::OnUpdateInstance(KinematicRelease& release) {
  auto& queue = release.charactersToRelease;
  // Comes before the target lookup, so an unset targetGroup is reported only once something has
  // been queued.
  if (queue.Count() == 0) return;
  try {
    engine::GameObject& groupObject = RequireObject(release.targetGroup, release.gameObject(), "KinematicRelease.targetGroup");
    CharacterGroup& group = RequireComponent<CharacterGroup>(groupObject, "KinematicRelease.targetGroup");
    for (const auto& queued : queue) {
      Character* character = queued.get();
      if (!character) continue;
      if (setInputColliderEnabled) setInputColliderEnabled(*character, false);
      CharacterPhysicsRigidbodyStateUtils::SetIsControlledKinematic(character->bodyState(), false);
      CharacterGroupUtils::ChangeGroup(*character, &group);
    }
  } catch (...) {
    // Characters handled before the exception stay released, and the rest of the queue is dropped
    // without a retry.
    Empty(queue);  // a bad target must not let the queue grow frame after frame
    throw;
  }
  Empty(queue);
}

template void engine::ComponentRegistry::Register<KinematicRelease>();
template void SystemRegistry::Register<KinematicRelease::Sys>(std::string_view);

}  // namespace kestrune
