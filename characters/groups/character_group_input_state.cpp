/*
 * Works out anew in each update whether a pressed pointer rests on a character of this group. It
 * goes from the first input manager to its handles, then to the object under each pressed one, and
 * compares that character's group with its own. The first match settles the answer.
 */
#include "characters/groups/character_group_input_state.h"

#include <fmt/format.h>

#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"

namespace kestrune {

void CharacterGroupInputState::Sys::OnUpdateInstance(CharacterGroupInputState& state) {
  // Clearing the flag first lets each early exit below leave it false, including the one for a
  // missing input manager.
  state.isPressed = false;
  const CharacterGroup* group = state.GetComponent<CharacterGroup>();
  if (!group)
    throw std::runtime_error(
        fmt::format("The CharacterGroupInputState on '{}' has no CharacterGroup", state.gameObject().name()));
  const InputManager* manager = FirstInstance<InputManager>::Object();
  if (!manager) return;
  for (const int id : manager->inputHandleIds) {
    // An id may have no entry or an empty handle, and both cases are skipped.
    const auto found = manager->inputHandles.find(id);
    const engine::GameObject* handle = found == manager->inputHandles.end() ? nullptr : found->second.get();
    if (!handle) continue;
    const auto* pressed = handle->GetComponent<InputHandlePressedState>();
    if (!pressed || !pressed->IsPointerPressed()) continue;
    const auto* selection = handle->GetComponent<InputHandleSelectionState>();
    const engine::GameObject* pointed = selection ? selection->currentPointerObj.get() : nullptr;
    const Character* character = pointed ? pointed->GetComponent<Character>() : nullptr;
    // A character outside any group yields null here, which cannot match because group was checked
    // above.
    if (character && character->group() == group) {
      state.isPressed = true;
      return;
    }
  }
}

template void engine::ComponentRegistry::Register<CharacterGroupInputState>();
template void SystemRegistry::Register<CharacterGroupInputState::Sys>(std::string_view);

}  // namespace kestrune
