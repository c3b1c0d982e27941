/*
 * Chooses what a character's body steers by and writes it whole into currentSettings: the active
 * move intent when there is one, otherwise the controller's manualSettings.
 */
#include "characters/movement/character_target_settings.h"

#include "engine/core/objects/component_registration.h"
#include "input/intents/intent_receiver.h"

namespace kestrune {

void CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(const IntentReceiver& receiver,
                                                                  CharacterTargetSettings& targetSettings) {
  const IIntent* intent = receiver.currentIntent().get();
  using Mode = CharacterMovementTargetMode;
  // dynamic_cast gives null for a null intent and for an intent of another type, so both fall
  // through to the manual branch.
  if (const auto* move = dynamic_cast<const CharacterIntent<MoveTargetAction>*>(intent)) {
    // The values follow the member order of TargetSettings, so targetOffset lands in
    // targetPosition.
    targetSettings.currentSettings = {move->action.targetObject, move->action.targetOffset,
                                      move->action.reachSettings, Mode::Position, glm::vec2(0.0f)};
  } else if (const auto* dir = dynamic_cast<const CharacterIntent<MoveDirectionAction>*>(intent)) {
    targetSettings.currentSettings = {nullptr, glm::vec2(0.0f), ReachSettings{}, Mode::Velocity,
                                      dir->action.targetVelocity};
  } else {
    targetSettings.currentSettings = targetSettings.manualSettings;
  }
}

template void engine::ComponentRegistry::Register<CharacterTargetSettings>();

}  // namespace kestrune
