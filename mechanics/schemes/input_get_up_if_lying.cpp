/*
 * Gives a lying character an idle intent when it is pressed, then counts the input and plays
 * feedback at its position. A press on anything else, or on a character that is not lying, returns
 * before the count, so such presses leave no trace.
 */
#include "mechanics/schemes/input_get_up_if_lying.h"

#include <memory>

#include "characters/entity/character.h"
#include "characters/entity/character_actions.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/schemes/character_lying.h"
#include "mechanics/schemes/scheme_reactions.h"

namespace kestrune {

void Input_GetUpIfLying::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::PressedOnObjectOnce) return;
  Character* character = SchemeReactions::TargetCharacter(e);
  if (!character || !IsCharacterLying(*character)) return;
  character->intents().Do(std::make_shared<CharacterIntent<IdleAction>>());
  SchemeReactions::CountInput(*this);
  SchemeReactions::DoFeedback(*this, character->visiblePosition(), 0);
}

template void engine::ComponentRegistry::Register<Input_GetUpIfLying>();

}  // namespace kestrune
