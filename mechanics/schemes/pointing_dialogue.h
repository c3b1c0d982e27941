#pragma once

#include <glm/vec2.hpp>

#include "input/handles/input_event.h"

namespace kestrune {

class Character;
class CharacterGroup;
class CharacterPointingState;

// What the pointing dialogue schemes share: who was tapped, who is talking, where one points.
namespace PointingDialogue {

// The character on the event's target, or null (no target, or one that is no character).
Character* TappedCharacter(const InputEventData& e);
bool IsTalking(const Character& c);
// Whether any member of the group still there is talking.
bool AnyMemberTalking(const CharacterGroup& group);
// The character's pointing state; fails naming the character when it has none.
CharacterPointingState& Pointing(Character& c);
// v scaled to length 1; a zero (or not finite) vector gives zero.
glm::vec2 Normalized(glm::vec2 v);
// v, or fallback when v is zero: a character that never pointed has no direction to turn from.
glm::vec2 OrFallback(glm::vec2 v, glm::vec2 fallback);
// The angle of v in degrees counter-clockwise from +x, in (-180, 180]; 0 for a zero vector.
float AngleOf(glm::vec2 v);

}  // namespace PointingDialogue

}  // namespace kestrune
