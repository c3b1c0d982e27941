#include "presentation/ui/buttons/ui_button_unload.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "presentation/ui/loading/ui_state_loading.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_reference.h"

namespace kestrune {

void UIButton_Unload::DescribeFields(engine::FieldSet<UIButton_Unload>& f) {
  f.Add("showCredits", &UIButton_Unload::showCredits);
}

void UIButton_Unload::Sys::OnUpdate() {
  ForEach<UIButton_Unload, ButtonClickState, GameSceneReference>(
      [](UIButton_Unload& action, ButtonClickState& click, GameSceneReference& reference) {
        if (!click.clicked) return;
        engine::GameObject& sceneObject = UIActionTarget::Require(action, reference.sceneObject, "sceneObject");
        auto* scene = sceneObject.GetComponent<GameScene>();
        GameSceneGroup* group = scene ? scene->sceneGroup() : nullptr;
        if (!group)
          throw std::runtime_error(fmt::format("UIButton_Unload on '{}': '{}' is no game scene of a running level",
                                               action.gameObject().name(), sceneObject.name()));
        if (action.showCredits) {
          engine::GameObject* loadingObject = group->loadingState.get();
          auto* loading = loadingObject ? loadingObject->GetComponent<UIStateLoading>() : nullptr;
          if (!loading)
            throw std::runtime_error(fmt::format(
                "UIButton_Unload on '{}': the scene group's loadingState carries no UIStateLoading", action.gameObject().name()));
          loading->customNextState = loading->creditsState;
        }
        group->nextScene = nullptr;
        group->isNextSceneRequested = true;
      });
}

template void engine::ComponentRegistry::Register<UIButton_Unload>();
template void SystemRegistry::Register<UIButton_Unload::Sys>(std::string_view);

}  // namespace kestrune
