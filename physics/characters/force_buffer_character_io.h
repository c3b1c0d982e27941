#pragma once

#include "framework/system/update_system.h"

namespace kestrune {

// Fills the buffer from the target's CharacterGroup: element i is member i's body state
// (currentPosition, currentVelocity); zero for a member that is gone. Other targets are skipped.
struct ForceBuffer_ReadFromCharacterGroup : UpdateSystem {
  void OnUpdate() override;
};

// Adds element i's force to member i's body state for this tick, then frees the arrays. A
// non-finite component is dropped and each is held within the engine's force limit, so no NaN
// or huge value reaches a character.
struct ForceBuffer_WriteToCharacterGroup : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
