/*
 * Tests by dynamic_cast whether the animation state machine's current state is the lying one; no
 * machine or no state gives false.
 */
#include "mechanics/schemes/character_lying.h"

#include "characters/entity/character.h"
#include "characters/states/character_state_lie.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

bool IsCharacterLying(const Character& character) {
  const ComponentFSM* fsm = character.animationFsm.get();
  return fsm && dynamic_cast<const CharacterStateLie*>(fsm->currentState()) != nullptr;
}

}  // namespace kestrune
