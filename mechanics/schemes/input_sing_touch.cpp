/*
 * Polls the input handles on every update instead of waiting for events, and makes the Singers
 * touched by pressed handles sing. OnUpdate resolves the manager's ids to handle objects and reads
 * their pressed, touch and position components to find the singers and the finger's place. Tunes
 * step through InputSingUtils::NextTone, with this object's SingSequenceState as the common
 * fallback.
 */
#include "mechanics/schemes/input_sing_touch.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "mechanics/interactions/singing/sing_sequence.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/schemes/input_sing.h"

namespace kestrune {

void Input_SingTouch::OnUpdate() {
  InputScheme::OnUpdate();
  const InputManager* manager = FirstInstance<InputManager>::Object();
  if (!manager) return;
  auto* schemeSequence = GetComponent<SingSequenceState>();
  for (const int id : manager->inputHandleIds) {
    // An id without an entry and an entry whose object is gone both end as null and are skipped.
    const auto found = manager->inputHandles.find(id);
    const engine::GameObject* handle = found == manager->inputHandles.end() ? nullptr : found->second.get();
    if (!handle) continue;
    const auto* pressed = handle->GetComponent<InputHandlePressedState>();
    const auto* touch = handle->GetComponent<InputHandleTouchState>();
    if (!pressed || !touch || !pressed->IsPointerPressed()) continue;
    const auto* position = handle->GetComponent<InputHandlePositionState>();
    const glm::vec2 fingerAt = position ? glm::vec2(position->position) : glm::vec2(handle->transform().position());
    for (const engine::Handle<engine::GameObject>& touched : touch->touchedObjects) {
      engine::GameObject* object = touched.get();
      auto* singer = object ? object->GetComponent<Singer>() : nullptr;
      if (!singer) continue;
      // A singer listed by two pressed handles takes two steps in one update, and its bodyState
      // comes from the later handle.
      InputSingUtils::NextTone(*singer, schemeSequence);
      if (!singer->isSinging) {
        singer->isSinging = true;
        singer->showNote = true;
      }
      // A swimming singer is held under the finger: 1 below the surface at its middle, rising
      // to the surface at the circle's edge.
      if (auto* swim = object->GetComponent<SwimCharacterPhysics>()) {
        const float distance = glm::distance(glm::vec2(object->transform().position()), fingerAt);
        const float radius = touch->touchSettings.maxTouchRadius;
        // With radius 2 and distance 0.5, t is 0.75 and the body goes to -0.75. Beyond the radius
        // the clamp gives 0, and a radius of 0 never reaches the division.
        const float t = radius > 0 ? std::clamp(1.0f - distance / radius, 0.0f, 1.0f) : 0.0f;
        swim->bodyState = {-t, 0.0f};
      }
    }
  }
}

template void engine::ComponentRegistry::Register<Input_SingTouch>();

}  // namespace kestrune
