#include "mechanics/schemes/input_sing_touch.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "mechanics/interactions/singing/sing_sequence.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/schemes/input_sing.h"

namespace kestrune {

void Input_SingTouch::OnUpdate() {
  InputScheme::OnUpdate();
  const InputManager* manager = FirstInstance<InputManager>::Object();
  if (!manager) return;
  auto* schemeSequence = GetComponent<SingSequenceState>();
  for (const int id : manager->inputHandleIds) {
    const auto found = manager->inputHandles.find(id);
    const engine::GameObject* handle = found == manager->inputHandles.end() ? nullptr : found->second.get();
    if (!handle) continue;
    const auto* pressed = handle->GetComponent<InputHandlePressedState>();
    const auto* touch = handle->GetComponent<InputHandleTouchState>();
    if (!pressed || !touch || !pressed->IsPointerPressed()) continue;
    for (const engine::Handle<engine::GameObject>& touched : touch->touchedObjects) {
      engine::GameObject* object = touched.get();
      auto* singer = object ? object->GetComponent<Singer>() : nullptr;
      if (!singer) continue;
      InputSingUtils::NextTone(*singer, schemeSequence);
      if (!singer->isSinging) {
        singer->isSinging = true;
        singer->showNote = true;
      }
    }
  }
}

template void engine::ComponentRegistry::Register<Input_SingTouch>();

}  // namespace kestrune
