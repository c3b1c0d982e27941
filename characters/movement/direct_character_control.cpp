/*
 * Steers the first member of a group by pointer presses. Each update puts the wanted point into
 * that character's manualSettings, then refreshes its current settings, physics target and visual
 * target in turn. Because only manualSettings is written directly, an active move intent still
 * decides where the character goes.
 */
#include "characters/movement/direct_character_control.h"

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "input/handles/input_manager.h"

namespace kestrune {

void DirectCharacterControl::DescribeFields(engine::FieldSet<DirectCharacterControl>& f) {
  f.Add("requireClickOnEmpty", &DirectCharacterControl::requireClickOnEmpty)
      .Add("targetGroupObject", &DirectCharacterControl::targetGroupObject);
}

void DirectCharacterControlSystem_Update::OnUpdateInstance(DirectCharacterControl& control) {
  const engine::GameObject& groupObject = RequireObject(control.targetGroupObject, control.gameObject(), "targetGroupObject");
  const auto& group = RequireComponent<CharacterGroup>(groupObject, "DirectCharacterControl");
  Character* character = CharacterGroupUtils::FirstMember(group);
  if (!character) return;
  CharacterTargetSettings& targetSettings = character->targetSettings();
  CharacterTargetSettings::TargetSettings& manual = targetSettings.manualSettings;
  // First hold where it stands.
  if (manual.targetMode != CharacterMovementTargetMode::Position) {
    // Taken only while the mode is not Position, so later updates without a press keep the last
    // pressed point. After ResetToDefaults the mode is None again, and the character holds where
    // it then stands.
    manual.targetPosition = character->visiblePosition();
    manual.targetMode = CharacterMovementTargetMode::Position;
  }
  if (const InputManager* input = FirstInstance<InputManager>::Object(); input && input->IsPointerPressed())
    if (!control.requireClickOnEmpty || !input->CurrentPointerObject()) {
      const glm::vec3 p = input->worldPos();
      manual.targetPosition = {p.x, p.y};
    }
  // Each call reads what the one before it wrote: the physics target comes from currentSettings,
  // the visual target from the physics target. In another order the sprite would chase the
  // previous update's target.
  CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(character->intents(), targetSettings);
  CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(*character);
  CharacterVisualTargetStateUtils::UpdateVisualTargetState(*character);
}

template void engine::ComponentRegistry::Register<DirectCharacterControl>();
template void SystemRegistry::Register<DirectCharacterControlSystem_Update>(std::string_view);

}  // namespace kestrune
