#include "input/handles/pointer_marks.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/platform/log.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "framework/system/all_instances.h"

namespace kestrune {

void PointerMarks::DescribeFields(engine::FieldSet<PointerMarks>& f) { f.Add("mark", &PointerMarks::mark); }

void PointerMarks::Update() {
  const engine::GameObject* source = mark.get();
  if (!source) {
    if (!reported_)
      engine::Log::Error(fmt::format("PointerMarks on '{}': mark is not set or was destroyed", gameObject().name()));
    reported_ = true;
    return;
  }
  const InputManager* manager = FirstInstance<InputManager>::Object();
  std::size_t used = 0;
  if (manager)
    for (const int id : manager->inputHandleIds) {
      const auto found = manager->inputHandles.find(id);
      const engine::GameObject* handle = found == manager->inputHandles.end() ? nullptr : found->second.get();
      const auto* pressed = handle ? handle->GetComponent<InputHandlePressedState>() : nullptr;
      const auto* position = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
      if (!pressed || !position || !pressed->IsPointerPressed() || used >= kMaxMarks) continue;
      if (used == marks_.size()) marks_.emplace_back();
      if (!marks_[used]) marks_[used] = &engine::Instantiate(*source, &gameObject());
      engine::GameObject& shown = *marks_[used].get();
      shown.transform().SetPosition(position->position);
      if (!shown.activeSelf()) shown.SetActive(true);
      ++used;
    }
  for (std::size_t i = used; i < marks_.size(); ++i)
    if (engine::GameObject* hidden = marks_[i].get(); hidden && hidden->activeSelf()) hidden->SetActive(false);
}

void PointerMarks::OnDisable() {
  for (const auto& shown : marks_)
    if (engine::GameObject* m = shown.get()) m->SetActive(false);
}

template void engine::ComponentRegistry::Register<PointerMarks>();

}  // namespace kestrune
