/*
 * Thin helpers that hand a scheme's game object to the feedback sound, count an input on it and
 * read the character off an event, keeping no state.
 */
#include "mechanics/schemes/scheme_reactions.h"

#include <limits>

#include "animation_sound/game_sound/input_feedback_audio.h"
#include "characters/entity/character.h"
#include "input/handles/input_event.h"
#include "input/schemes/input_scheme.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void SchemeReactions::DoFeedback(InputScheme& scheme, glm::vec2 position, int type) {
  InputFeedbackAudioUtils::DoFeedback(&scheme.gameObject(), position, type);
}

void SchemeReactions::CountInput(InputScheme& scheme) {
  // Tested before the step because signed overflow is undefined: 2147483647 stays as it is.
  if (auto* counter = scheme.GetComponent<IntValue>())
    if (counter->value < std::numeric_limits<std::int32_t>::max()) ++counter->value;
}

Character* SchemeReactions::TargetCharacter(const InputEventData& e) { return e.GetTarget<Character>(); }

}  // namespace kestrune
