#pragma once

namespace kestrune {

class Character;

// Whether the character's state machine is in the lying state (or one derived from it).
bool IsCharacterLying(const Character& character);

}  // namespace kestrune
