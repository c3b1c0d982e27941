/*
 * Lets a clicked button end the scene named by the GameSceneReference beside it. It does not load
 * anything itself: it only sets the scene's SceneFinishedState, whose countdown leads on from
 * there.
 */
#include "presentation/ui/buttons/ui_button_load_next_scene.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_finished_state.h"

namespace kestrune {

void UIButton_LoadNextScene::Sys::OnUpdate() {
  ForEach<UIButton_LoadNextScene, ButtonClickState, GameSceneReference>(
      [](UIButton_LoadNextScene& action, ButtonClickState& click, GameSceneReference& reference) {
        if (!click.clicked) return;
        engine::GameObject& scene = UIActionTarget::Require(action, reference.sceneObject, "sceneObject");
        auto* finished = scene.GetComponent<SceneFinishedState>();
        if (!finished)
          throw std::runtime_error(fmt::format("UIButton_LoadNextScene on '{}': its scene '{}' has no SceneFinishedState",
                                               action.gameObject().name(), scene.name()));
        // Both fields are needed: the flag starts the wait, and the zero discards a delay still
        // left, so 2.5 remaining becomes 0. Writing them again on a click that is still set
        // changes nothing further.
        finished->waitingForFinish = true;
        finished->remainingDelay = 0;
      });
}

template void engine::ComponentRegistry::Register<UIButton_LoadNextScene>();
template void SystemRegistry::Register<UIButton_LoadNextScene::Sys>(std::string_view);

}  // namespace kestrune
