/*
 * Gives out the movement settings a character points to. Returning the character to its pool
 * clears the handle, so settings() throws from then until new settings are assigned.
 */
#include "characters/movement/character_movement_settings_manager.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void CharacterMovementSettingsManager::DescribeFields(engine::FieldSet<CharacterMovementSettingsManager>& f) {
  f.Add("currentMovementSettings", &CharacterMovementSettingsManager::currentMovementSettings);
}

// Resolves the handle at each call; a caller that keeps the reference would miss a later change of
// settings.
CharacterMovementSettings& CharacterMovementSettingsManager::settings() const {
  if (CharacterMovementSettings* s = currentMovementSettings.get()) return *s;
  throw std::runtime_error(fmt::format("{} has no current movement settings", gameObject().name()));
}

template void engine::ComponentRegistry::Register<CharacterMovementSettingsManager>();

}  // namespace kestrune
