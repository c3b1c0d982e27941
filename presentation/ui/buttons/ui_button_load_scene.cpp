/*
 * Decides what a tap on a level item does: scroll to it, return to the running level, or load
 * another one. The system compares the item with the scroll list's target, then its address with
 * the current scene's, and switches the user interface through ObjectFSMUtils.
 */
#include "presentation/ui/buttons/ui_button_load_scene.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "framework/ui_states/object_fsm.h"
#include "input/intents/button_click_state.h"
#include "presentation/ui/level_list/current_scene_address.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/loading_state.h"

namespace kestrune {

void UIButtonLoadScene::DescribeFields(engine::FieldSet<UIButtonLoadScene>& f) {
  f.Add("scrollRectObject", &UIButtonLoadScene::scrollRectObject)
      .Add("ingameState", &UIButtonLoadScene::ingameState)
      .Add("loadingState", &UIButtonLoadScene::loadingState);
}

namespace {
// Resolves the field first, so an empty reference and an object lacking the component give
// different errors.
template <class T>
T& RequireOn(const UIButtonLoadScene& button, const engine::Handle<engine::GameObject>& field,
             const char* name) {
  engine::GameObject& object = UIActionTarget::Require(button, field, name);
  if (T* found = object.GetComponent<T>()) return *found;
  throw std::runtime_error(fmt::format("UIButtonLoadScene on '{}': {} '{}' carries no {}", button.name(),
                                       name, object.name(), T::kTypeName));
}
}  // namespace

void UIButtonLoadScene::Sys::OnUpdate() {
  ForEach<UIButtonLoadScene, ButtonClickState, EntryPointAddressComponent>(
      [](UIButtonLoadScene& button, ButtonClickState& click, EntryPointAddressComponent& entry) {
        if (!click.clicked) return;
        auto& move = RequireOn<UIScrollMoveToTarget>(button, button.scrollRectObject, "scrollRectObject");
        engine::GameObject& item = button.gameObject();
        // This must come before the hasReachedTarget test, since that flag may still be true for
        // the previous target. With the list standing on item A, a first tap on B only sets the
        // target, a tap during the glide is ignored, and one after arrival goes on below.
        if (move.targetObject.get() != &item) {
          move.targetObject = &item;  // the list starts to centre it
          return;
        }
        if (!move.hasReachedTarget) return;  // still gliding to it
        // The running level is not loaded again, and the LoadingState is left untouched on this
        // path.
        if (entry.address == CurrentSceneAddress::Get("UIButtonLoadScene.Sys")) {
          ObjectFSMUtils::ChangeToState(UIActionTarget::Require(button, button.ingameState, "ingameState"));
          return;
        }
        auto& loading = RequireOn<LoadingState>(button, button.loadingState, "loadingState");
        // The address is stored before the state change, so the loading state already holds it
        // when it is entered.
        loading.entryPointAddress = entry.address;
        ObjectFSMUtils::ChangeToState(loading.gameObject());
      });
}

template void engine::ComponentRegistry::Register<UIButtonLoadScene>();
template void SystemRegistry::Register<UIButtonLoadScene::Sys>(std::string_view);

}  // namespace kestrune
