/*
 * Answers whether the scene's pointers are pressed, using the first InputManager instance. One
 * condition asks the manager for a single answer; the other walks its handles and combines their
 * pressed and selection states. With requireObject set, both can be false at once, when a press
 * points at no object.
 */
#include "logic/conditions/condition_input.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"

namespace kestrune {
namespace {

// Turns a missing manager into an error naming the condition and its object, so callers get a
// reference without testing for null.
template <class Node>
const InputManager& NeedInputManager(const Node& node) {
  const InputManager* manager = FirstInstance<InputManager>::Object();
  if (!manager) throw std::runtime_error(fmt::format("{} on '{}': no InputManager is enabled", Node::kTypeName, node.gameObject().name()));
  return *manager;
}

}  // namespace

bool Condition_NoInputPressed::Evaluate() const { return !NeedInputManager(*this).IsPointerPressed(); }

void Condition_InputPressed::DescribeFields(engine::FieldSet<Condition_InputPressed>& f) {
  f.Add("requireObject", &Condition_InputPressed::requireObject)
      .Add("restartOnNewPress", &Condition_InputPressed::restartOnNewPress);
}

bool Condition_InputPressed::Evaluate() const {
  const InputManager& manager = NeedInputManager(*this);
  bool counted = false, landed = false, heldBefore = false;
  // An id without a map entry, with an empty handle or without a pressed state is skipped and
  // counts as not pressed.
  for (const int id : manager.inputHandleIds) {
    const auto found = manager.inputHandles.find(id);
    const engine::GameObject* handle = found == manager.inputHandles.end() ? nullptr : found->second.get();
    const auto* pressed = handle ? handle->GetComponent<InputHandlePressedState>() : nullptr;
    if (!pressed) continue;
    // A landing handle was not pressed in the last frame, so heldBefore is another finger's.
    landed = landed || pressed->IsPointerDown();
    // Gathered before the pressed test below, so a finger held last frame and lifted in this one
    // still counts.
    heldBefore = heldBefore || pressed->lastPointerPressed;
    if (!pressed->IsPointerPressed()) continue;
    const auto* selection = handle->GetComponent<InputHandleSelectionState>();
    // One qualifying handle is enough; later handles cannot set counted back to false.
    counted = counted || !requireObject || (selection && selection->currentPointerObj.get());
  }
  // Finger A held while B lands gives false for this frame; in the next, B no longer lands and
  // counted decides. A lone landing finger leaves heldBefore false and passes.
  if (restartOnNewPress && landed && heldBefore) return false;
  return counted;
}

template void engine::ComponentRegistry::Register<Condition_NoInputPressed>();
template void engine::ComponentRegistry::Register<Condition_InputPressed>();
template void SystemRegistry::Register<Condition_NoInputPressed::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_InputPressed::Sys>(std::string_view);

}  // namespace kestrune
