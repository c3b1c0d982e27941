#include "mechanics/schemes/scheme_reactions.h"

#include <limits>

#include "characters/entity/character.h"
#include "input/input_event.h"
#include "input/input_scheme.h"
#include "scenes/values/int_value.h"

namespace kestrune {

// The feedback sounds are played by the scheme object's InputFeedbackAudio; this is the one
// place the schemes ask for them, connected to it when the feedback audio joins the build.
void SchemeReactions::DoFeedback(InputScheme& scheme, glm::vec2 position, int type) {
  (void)scheme;
  (void)position;
  (void)type;
}

void SchemeReactions::CountInput(InputScheme& scheme) {
  if (auto* counter = scheme.GetComponent<IntValue>())
    if (counter->value < std::numeric_limits<std::int32_t>::max()) ++counter->value;
}

Character* SchemeReactions::TargetCharacter(const InputEventData& e) { return e.GetTarget<Character>(); }

}  // namespace kestrune
