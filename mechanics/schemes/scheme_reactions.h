#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

class Character;
class InputScheme;
struct InputEventData;

// What several schemes do alike when they accept an input.
namespace SchemeReactions {

// Requests the feedback sound of `type` (0 or 1) at a world position on the scheme object's
// InputFeedbackAudio (nothing without one).
void DoFeedback(InputScheme& scheme, glm::vec2 position, int type);
// Raises the IntValue on the scheme's object by one, when it has one; it stops at the largest
// int instead of wrapping.
void CountInput(InputScheme& scheme);
// The event target's Character, or null when there is no live target or it is no character.
Character* TargetCharacter(const InputEventData& e);

}  // namespace SchemeReactions

}  // namespace kestrune
