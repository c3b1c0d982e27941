#pragma once

#include "characters/movement/character_movement_settings.h"
#include "engine/core/objects/handle.h"
#include "framework/system/pool_handlers.h"

namespace kestrune {

// The movement settings a character uses now; shared, never owned by the character.
class CharacterMovementSettingsManager : public engine::Component, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(CharacterMovementSettingsManager, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterMovementSettingsManager>& f);

  engine::Handle<CharacterMovementSettings> currentMovementSettings;

  // The current settings; throws when there are none (pool initialisation always sets them).
  CharacterMovementSettings& settings() const;
  void ResetForPooling() override { currentMovementSettings = nullptr; }
};

}  // namespace kestrune
