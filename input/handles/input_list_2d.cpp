/*
 * Fills InputList2D components with this frame's position and velocity samples. One source
 * replaces the list on its own object with the pressed pointers from the input manager's events;
 * the other appends a sample for a scene object to a list elsewhere. The pointer source empties
 * the list first, so it has to run before the appending one. Setup mistakes throw with the names
 * of the objects involved.
 */
#include "input/handles/input_list_2d.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/motion/velocity_2d.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"

namespace kestrune {

namespace {

// `object` is where the list is sought and `owner` the object of the asking component. They differ
// for artificial inputs, and the message names both so the wrong reference can be traced.
InputList2D& NeedList(engine::GameObject& object, const char* who, const engine::GameObject& owner) {
  InputList2D* list = object.GetComponent<InputList2D>();
  if (!list)
    throw std::runtime_error(fmt::format("{} on '{}': '{}' has no InputList2D", who, owner.name(), object.name()));
  return *list;
}

}  // namespace

void InputList_MouseInput::Sys::OnUpdateInstance(InputList_MouseInput& source) {
  InputList2D& list = NeedList(source.gameObject(), InputList_MouseInput::kTypeName, source.gameObject());
  // Emptied before the manager is looked up, so a scene without a manager leaves no old samples
  // behind.
  list.inputData.clear();
  const InputManager* manager = FirstInstance<InputManager>::Object();
  if (!manager) return;
  const auto* collection = manager->GetComponent<InputEventCollection>();
  // A missing manager just means no pointers, but a manager without its event collection is a
  // setup error.
  if (!collection)
    throw std::runtime_error(
        fmt::format("InputList_MouseInput on '{}': the input manager '{}' has no InputEventCollection",
                    source.gameObject().name(), manager->gameObject().name()));
  for (const InputEventData& e : collection->events) {
    // Relies on the Pressed events standing at the front. Pressed, Pressed, another kind, Pressed
    // gives two samples; the last is not reached.
    if (e.type != InputEventType::Pressed) break;
    const engine::GameObject* handle = e.inputHandleObject.get();
    const auto* state = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
    if (!state) continue;  // a handle released within the frame has no position left to give
    list.inputData.push_back({{state->position.x, state->position.y}, {state->velocity.x, state->velocity.y}});
  }
}

void InputList_ArtificialInputs::DescribeFields(engine::FieldSet<InputList_ArtificialInputs>& f) {
  f.Add("targetObject", &InputList_ArtificialInputs::targetObject);
}

void InputList_ArtificialInputs::Sys::OnUpdateInstance(InputList_ArtificialInputs& source) {
  const engine::GameObject& own = source.gameObject();
  engine::GameObject* target = source.targetObject.get();
  if (!target)
    throw std::runtime_error(
        fmt::format("InputList_ArtificialInputs on '{}': targetObject is not set or was destroyed", own.name()));
  InputList2D& list = NeedList(*target, InputList_ArtificialInputs::kTypeName, own);
  // Position and velocity start at zero, so an object without a Velocity2D gives a sample at rest.
  InputList2D::InputData sample;
  // Position2D wins over the transform where both exist.
  if (const auto* position = own.GetComponent<Position2D>())
    sample.position = position->position;
  else
    sample.position = {own.transform().position().x, own.transform().position().y};
  if (const auto* velocity = own.GetComponent<Velocity2D>()) sample.velocity = velocity->velocity;
  // Appends without clearing, so several sources can share one target and add to its pointer
  // samples. The list must therefore be emptied each frame, or it would keep growing.
  list.inputData.push_back(sample);
}

template void engine::ComponentRegistry::Register<InputList2D>();
template void engine::ComponentRegistry::Register<InputList_MouseInput>();
template void engine::ComponentRegistry::Register<InputList_ArtificialInputs>();
template void SystemRegistry::Register<InputList2D::ClearSys>(std::string_view);
template void SystemRegistry::Register<InputList_MouseInput::Sys>(std::string_view);
template void SystemRegistry::Register<InputList_ArtificialInputs::Sys>(std::string_view);

}  // namespace kestrune
