#include "presentation/ui/buttons/ui_button_skip_current_scene.h"

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"

namespace kestrune {

void UIButton_SkipCurrentScene::Sys::OnUpdate() {
  ForEach<UIButton_SkipCurrentScene, ButtonClickState>([](UIButton_SkipCurrentScene&, ButtonClickState& click) {
    if (!click.clicked) return;
    GameSceneManager* manager = FirstInstance<GameSceneManager>::Object();
    GameSceneGroup* group = manager ? manager->rootScene() : nullptr;
    GameScene* current = group ? group->currentScene.get() : nullptr;
    if (current) current->requestCut = true;
  });
}

template void engine::ComponentRegistry::Register<UIButton_SkipCurrentScene>();
template void SystemRegistry::Register<UIButton_SkipCurrentScene::Sys>(std::string_view);

}  // namespace kestrune
