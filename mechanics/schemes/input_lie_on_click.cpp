/*
 * Lays a character down on a press by giving it a lie intent, provided it is idle, not lying
 * already and has no current intent. A character without a state manager is treated as not idle.
 * The input is counted and feedback played only once the intent has been handed over.
 */
#include "mechanics/schemes/input_lie_on_click.h"

#include <memory>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "characters/entity/character.h"
#include "characters/entity/character_actions.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/schemes/character_lying.h"
#include "mechanics/schemes/scheme_reactions.h"

namespace kestrune {

void Input_LieOnClick::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::Pressed) return;
  Character* character = SchemeReactions::TargetCharacter(e);
  if (!character || IsCharacterLying(*character)) return;
  const CharacterStateManager* manager = character->stateManager.get();
  if (!manager || !manager->isIdle) return;
  IntentReceiver& intents = character->intents();
  if (intents.currentIntent()) return;

  // Turning is optional: a character without a direction component still lies down, with its look
  // angle left alone.
  if (SpriteAnimationDirection* direction = character->animationPlayerDirection()) direction->lookDirectionAngle = 0;
  intents.Do(std::make_shared<CharacterIntent<LieAction>>());
  SchemeReactions::CountInput(*this);
  SchemeReactions::DoFeedback(*this, character->visiblePosition(), 0);
}

template void engine::ComponentRegistry::Register<Input_LieOnClick>();

}  // namespace kestrune
