/*
 * Turns a click on an unlocked jump button into a new target for the scroll list. The system finds
 * the list item whose address equals the button's and hands it to the UIScrollMoveToTarget on the
 * scroll object; the scrolling itself is left to that component's side.
 */
#include "presentation/ui/buttons/ui_button_jump_to_scene_button.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "scenes/flow/unlocked_state.h"
#include "scenes/values/entry_point_address.h"

namespace kestrune {

void UIButtonJumpToSceneButton::DescribeFields(engine::FieldSet<UIButtonJumpToSceneButton>& f) {
  f.Add("scrollRectObject", &UIButtonJumpToSceneButton::scrollRectObject)
      .Add("sceneButtonList", &UIButtonJumpToSceneButton::sceneButtonList);
}

void UIButtonJumpToSceneButton::Sys::OnUpdate() {
  ForEach<UIButtonJumpToSceneButton, ButtonClickState, UnlockedState, EntryPointAddressComponent>(
      [](UIButtonJumpToSceneButton& button, ButtonClickState& click, UnlockedState& unlocked,
         EntryPointAddressComponent& entry) {
        // A click on a locked button has no effect here.
        if (!click.clicked || !unlocked.isUnlocked) return;
        engine::GameObject& list = UIActionTarget::Require(button, button.sceneButtonList, "sceneButtonList");
        engine::GameObject& scroll =
            UIActionTarget::Require(button, button.scrollRectObject, "scrollRectObject");
        // Checked before the search, so a scroll object without the component is reported on a
        // click even if no item would match.
        auto* move = scroll.GetComponent<UIScrollMoveToTarget>();
        if (!move)
          throw std::runtime_error(
              fmt::format("UIButtonJumpToSceneButton on '{}': scrollRectObject '{}' carries no "
                          "UIScrollMoveToTarget",
                          button.name(), scroll.name()));
        // Just the direct children are searched, and the first match wins. If the children carry
        // no address, address B and address A, a button for A picks the third. Without a match the
        // list keeps its present target.
        for (engine::GameObject* child : list.children()) {
          const auto* address = child->GetComponent<EntryPointAddressComponent>();
          if (address && address->address == entry.address) {
            move->targetObject = child;
            // Leaves the lambda for this button, not the whole update.
            return;
          }
        }
      });
}

template void engine::ComponentRegistry::Register<UIButtonJumpToSceneButton>();
template void SystemRegistry::Register<UIButtonJumpToSceneButton::Sys>(std::string_view);

}  // namespace kestrune
