/*
 * Handles a press on a character that has no intent yet. The character is first removed from its
 * slot, if a slot group is set, and then receives a move intent whose velocity is a direction of
 * length one or zero times its fastest gait speed. Feedback and the input count come after the
 * steps that throw on a broken setup, so a press that fails there is not counted.
 */
#include "mechanics/schemes/input_leave_and_remove_from_slot.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/move_actions.h"
#include "characters/movement/step_sequence_collection.h"
#include "characters/slots/slot.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/schemes/scheme_reactions.h"

namespace kestrune {

void Input_LeaveAndRemoveFromSlot::DescribeFields(engine::FieldSet<Input_LeaveAndRemoveFromSlot>& f) {
  f.Add("slotGroup", &Input_LeaveAndRemoveFromSlot::slotGroup)
      .Add("useDirection", &Input_LeaveAndRemoveFromSlot::useDirection)
      .Add("directionAngle", &Input_LeaveAndRemoveFromSlot::directionAngle, {-1e5, 1e5});
}

namespace {
// The unit vector of p, or zero for the origin.
glm::vec2 NormalizedOrZero(glm::vec2 p) {
  // A position of (3, 4) has length 5 and gives (0.6, 0.8). The checks below keep a zero or
  // non-finite length out of the division.
  const float length = std::hypot(p.x, p.y);
  return length > 0 && std::isfinite(length) ? p / length : glm::vec2(0.0f);
}

float FastestSpeed(const Character& character) {
  CharacterMovementSettings& settings = character.settingsManager().settings();
  StepSequenceCollection* steps = settings.steps.get();
  if (!steps)
    throw std::runtime_error(fmt::format("Movement settings '{}' of '{}' have no gaits", settings.gameObject().name(),
                                         character.gameObject().name()));
  return StepSequenceCollectionUtils::GetPossibleMaxSpeed(*steps);
}
}  // namespace

void Input_LeaveAndRemoveFromSlot::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::Pressed) return;
  Character* character = SchemeReactions::TargetCharacter(e);
  if (!character) return;
  IntentReceiver& intents = character->intents();
  // A character already following an intent keeps it. The move intent given below therefore also
  // blocks further presses for as long as it stays current.
  if (intents.currentIntent()) return;

  if (slotGroup.instanceId() != 0) {  // set, even if its object is gone since
    engine::GameObject* groupObject = slotGroup.get();
    // A null object here means the handle was set but no longer resolves; it ends in the same
    // error as an object without a SlotGroup.
    auto* group = groupObject ? groupObject->GetComponent<SlotGroup>() : nullptr;
    if (!group)
      throw std::runtime_error(fmt::format("Input_LeaveAndRemoveFromSlot on '{}': slotGroup names no SlotGroup",
                                           gameObject().name()));
    SlotGroupUtils::RemoveFromSlot(*group, character->gameObject());
  }

  const float radians = directionAngle * (std::numbers::pi_v<float> / 180.0f);
  // An angle of 90 degrees gives roughly (0, 1). Without useDirection the position itself serves
  // as the direction, since it already points away from the origin.
  const glm::vec2 direction = useDirection ? glm::vec2(std::cos(radians), std::sin(radians))
                                           : NormalizedOrZero(character->visiblePosition());
  auto intent = std::make_shared<CharacterIntent<MoveDirectionAction>>();
  intent->action.targetVelocity = direction * FastestSpeed(*character);
  intents.Do(intent);

  SchemeReactions::DoFeedback(*this, character->visiblePosition(), 0);
  SchemeReactions::CountInput(*this);
}

template void engine::ComponentRegistry::Register<Input_LeaveAndRemoveFromSlot>();

}  // namespace kestrune
