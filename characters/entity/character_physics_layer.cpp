/*
 * Keeps the members of a group on one authored collision layer by comparing each member's stored
 * layer at every update and reapplying it where it differs. The setter and the layer component
 * must sit on the same object, while the group is reached through targetGroup.
 */
#include "characters/entity/character_physics_layer.h"

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

void CharacterPhysicsLayerComponent::DescribeFields(engine::FieldSet<CharacterPhysicsLayerComponent>& f) {
  f.Add("physicsLayer", &CharacterPhysicsLayerComponent::physicsLayer);
}

void CharacterSetPhysicsLayerForGroup::DescribeFields(engine::FieldSet<CharacterSetPhysicsLayerForGroup>& f) {
  f.Add("targetGroup", &CharacterSetPhysicsLayerForGroup::targetGroup);
}

void CharacterSetPhysicsLayerForGroup::Sys::OnUpdate() {
  ForEach<CharacterSetPhysicsLayerForGroup, CharacterPhysicsLayerComponent>(
      [](CharacterSetPhysicsLayerForGroup& set, CharacterPhysicsLayerComponent& layer) {
        const engine::GameObject& object = RequireObject(set.targetGroup, set.gameObject(), "targetGroup");
        const auto& group = RequireComponent<CharacterGroup>(object, "CharacterSetPhysicsLayerForGroup");
        for (const auto& member : group.groupObjects) {
          // A member that is gone or has no rigidbody state is passed over, so one such entry does
          // not hold up the others.
          Character* character = member.get();
          CharacterPhysicsRigidbodyState* state = character ? character->physicsRigidbodyState.get() : nullptr;
          // Members already on the layer are skipped, so UpdatePhysicsLayer runs only for a
          // change.
          if (!state || state->characterPhysicsLayer == layer.physicsLayer) continue;
          // Stored first because UpdatePhysicsLayer receives only the state and has no other way
          // to be told the new layer.
          state->characterPhysicsLayer = layer.physicsLayer;
          CharacterPhysicsRigidbodyStateUtils::UpdatePhysicsLayer(*state);
        }
      });
}

template void engine::ComponentRegistry::Register<CharacterPhysicsLayerComponent>();
template void engine::ComponentRegistry::Register<CharacterSetPhysicsLayerForGroup>();
template void SystemRegistry::Register<CharacterSetPhysicsLayerForGroup::Sys>(std::string_view);

}  // namespace kestrune
