/*
 * Turns pointer events on a Singer into the next tone of a tune and into reactions of its body and
 * the water. HandleInputEvent drops targets outside the filter's group or without a Singer, then
 * runs three separate steps on the same event: singing, pushing the swimmer and the splash.
 * NextTone is shared with Input_SingTouch, so both schemes step a tune by the same rule.
 */
#include "mechanics/schemes/input_sing.h"

#include "characters/entity/character.h"
#include "characters/groups/group_filter.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "input/handles/input_manager.h"
#include "mechanics/interactions/singing/sing_sequence.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/water_surface_splash.h"
#include "scenes/values/last_input_time.h"

namespace kestrune {

void InputSingUtils::NextTone(Singer& singer, SingSequenceState* schemeSequence) {
  SingSequenceState* state = singer.GetComponent<SingSequenceState>();
  if (!state) state = schemeSequence;
  if (!state) return;
  // The sequence moves on before the pitch is read, so the tone taken is the one at the new
  // position.
  SingSequenceUtils::Next(*state);
  singer.tonePitch = SingSequenceUtils::GetCurrentTonePitch(*state);
}

void Input_Sing::HandleInputEvent(const InputEventData& e) {
  engine::GameObject* target = e.targetObject.get();
  if (!target) return;
  if (const auto* filter = GetComponent<GroupFilter>()) {
    const engine::GameObject* group = filter->groupObject.get();
    // A filter whose group object is gone lets nothing through.
    if (!group || !target->IsChildOf(*group)) return;
  }
  auto* singer = target->GetComponent<Singer>();
  if (!singer) return;
  const InputManager* manager = FirstInstance<InputManager>::Object();
  const InputEventType type = e.type;
  // OutPressed counts only while the manager reports a pressed pointer; without a manager, Up
  // alone makes it sing.
  const bool sings =
      type == InputEventType::Up || (type == InputEventType::OutPressed && manager && manager->IsPointerPressed());
  if (sings) {
    if (auto* last = GetComponent<LastInputTime>()) last->lastInputTime = engine::Clock::time();
    InputSingUtils::NextTone(*singer, GetComponent<SingSequenceState>());
    singer->isSinging = true;
    singer->showNote = true;
    if (target->GetComponent<Character>())
      if (auto* states = target->GetComponent<CharacterStateManager>()) states->fallInHoleEnabled = true;
  }
  // A swimming singer is pushed under while pressed, and further on the press itself.
  if (auto* swim = target->GetComponent<SwimCharacterPhysics>()) {
    if (type == InputEventType::Pressed) swim->bodyState = {-0.5f, 0.0f};
    if (type == InputEventType::Down) swim->bodyState = {-1.0f, 0.0f};
  }
  // The splash takes more events than the singing does: Down and OverPressed ripple the water
  // without a new tone.
  if (auto* splash = target->GetComponent<WaterSurfaceSplashState>())
    if (sings || type == InputEventType::Up || type == InputEventType::Down || type == InputEventType::OverPressed ||
        type == InputEventType::OutPressed)
      splash->triggerWave = true;
}

template void engine::ComponentRegistry::Register<Input_Sing>();

}  // namespace kestrune
