/*
 * Three small schemes let input on swimmers start a dive, press the body down or ripple the water.
 * Each checks the event type first and then takes its target through FilteredTarget. They hold no
 * fields of their own: results go to the target's components and, for the plunge, to
 * SchemeReactions::CountInput.
 */
#include "mechanics/schemes/input_swim.h"

#include "characters/groups/group_filter.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "input/handles/input_handle_state.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/water_surface_splash.h"
#include "mechanics/schemes/scheme_reactions.h"

namespace kestrune {

namespace {

// The event's target when the scheme's filter lets it through.
engine::GameObject* FilteredTarget(const InputScheme& scheme, const InputEventData& e) {
  engine::GameObject* target = e.targetObject.get();
  if (!target) return nullptr;
  if (const auto* filter = scheme.GetComponent<GroupFilter>()) {
    // A filter without a live group object blocks every target, while a scheme without a filter
    // takes any live one.
    const engine::GameObject* group = filter->groupObject.get();
    if (!group || !target->IsChildOf(*group)) return nullptr;
  }
  return target;
}

// An event without a handle, or a handle without a pressed state, counts as not pressed.
bool HandlePressed(const InputEventData& e) {
  const engine::GameObject* handle = e.inputHandleObject.get();
  const auto* pressed = handle ? handle->GetComponent<InputHandlePressedState>() : nullptr;
  return pressed && pressed->IsPointerPressed();
}

void Ripple(engine::GameObject& target) {
  if (auto* splash = target.GetComponent<WaterSurfaceSplashState>()) splash->triggerWave = true;
}

}  // namespace

void Input_SwimPlunge::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::Touch || !HandlePressed(e)) return;
  engine::GameObject* target = FilteredTarget(*this, e);
  auto* swimmer = target ? target->GetComponent<SwimCharacterState>() : nullptr;
  // Once currentState has left Swimming, touches neither ask for another dive nor are counted.
  if (!swimmer || swimmer->currentState != SwimCharacterState::State::Swimming) return;
  swimmer->targetState = SwimCharacterState::State::StartDivingDown;
  SchemeReactions::CountInput(*this);
}

void Input_SwimWave::HandleInputEvent(const InputEventData& e) {
  const bool up = e.type == InputEventType::Up;
  // Up is taken whatever the handle's state, since the finger has just lifted; Over needs a
  // pressed handle, so a pointer that merely hovers makes no waves.
  if (!up && !(e.type == InputEventType::Over && HandlePressed(e))) return;
  engine::GameObject* target = FilteredTarget(*this, e);
  if (!target) return;
  // Only Up moves the body; a target without SwimCharacterPhysics still gets its ripple.
  if (up)
    if (auto* physics = target->GetComponent<SwimCharacterPhysics>()) physics->bodyState = {-1, 0};
  Ripple(*target);
}

void Input_SwimGrabFeedback::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::StartGrab && e.type != InputEventType::EndGrab) return;
  if (engine::GameObject* target = FilteredTarget(*this, e)) Ripple(*target);
}

template void engine::ComponentRegistry::Register<Input_SwimPlunge>();
template void engine::ComponentRegistry::Register<Input_SwimWave>();
template void engine::ComponentRegistry::Register<Input_SwimGrabFeedback>();

}  // namespace kestrune
