/*
 * Reads the bool first and ends the update there while it is false, so the group is looked up only
 * once the bool holds. From then on each member without a current intent gets a movement intent of
 * its own, pointing from the origin through the place where it stands. The script keeps no state
 * between updates: the check for a current intent is what stops a member from being given a new
 * order while it still has one.
 */
#include "scenes/scripts/leave_if_bool_is_true_script.h"

#include <glm/glm.hpp>
#include <memory>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/move_actions.h"
#include "characters/movement/step_sequence_collection.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "geometry/components/require.h"
#include "input/intents/intent_receiver.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

using Script = UpdatableSceneScript_LeaveIfBoolIsTrue;

void Script::DescribeFields(engine::FieldSet<Script>& f) {
  f.Add("boolValueObject", &Script::boolValueObject).Add("targetObject", &Script::targetObject);
}

void Script::OnUpdate() {
  const auto& flag = RequireComponent<BoolValue>(RequireObject(boolValueObject, gameObject(), "boolValueObject"),
                                                 "UpdatableSceneScript_LeaveIfBoolIsTrue");
  if (!flag.isTrue) return;
  const auto& group = RequireComponent<CharacterGroup>(RequireObject(targetObject, gameObject(), "targetObject"),
                                                       "UpdatableSceneScript_LeaveIfBoolIsTrue");
  // The reference is optional: without it, or with an empty one, the characters still leave and no
  // angle is saved.
  const auto* reference = gameObject().GetComponent<GameSceneReference>();
  const engine::GameObject* scene = reference ? reference->sceneObject.get() : nullptr;
  for (const engine::Handle<Character>& member : group.groupObjects) {
    Character* c = member.get();
    if (!c || c->intents().currentIntent()) continue;
    // Away from the origin; a character standing on it gets no speed (no NaN direction).
    const glm::vec2 p = c->visiblePosition();
    const float length = glm::length(p);
    // At (3, 4) the length is 5 and d is (0.6, 0.8).
    const glm::vec2 d = length > 1e-6f ? p / length : glm::vec2(0);
    auto intent = std::make_shared<CharacterIntent<MoveDirectionAction>>();
    intent->action.targetVelocity =
        d * StepSequenceCollectionUtils::GetPossibleMaxSpeed(*c->settingsManager().settings().steps);
    c->intents().Do(intent);
    // Runs for each member sent off, always on the same scene object; the zero d of a member at
    // the origin is passed on too.
    if (scene) SceneState_AngleUtils::SaveAngle(*scene, d);
  }
}

template void engine::ComponentRegistry::Register<UpdatableSceneScript_LeaveIfBoolIsTrue>();

}  // namespace kestrune
