/*
 * Switches a button by the number of loaded scenes, in two stages. The enable handler gives a
 * first answer without needing a SceneList; the update system then replaces it with the exact one
 * on each pass.
 */
#include "presentation/ui/visibility/ui_enable_button_if_scene_loaded.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/log.h"
#include "engine/ui/widgets/button.h"
#include "framework/system/system_registration.h"
#include "scenes/flow/scene_list.h"

namespace kestrune {

void UIEnableButtonIfSceneLoaded::UpdateSys::OnUpdateInstance(UIEnableButtonIfSceneLoaded& rule) {
  auto* button = rule.GetComponent<engine::Button>();
  if (!button) throw std::runtime_error("UIEnableButtonIfSceneLoaded on " + rule.name() + " needs a Button");
  const SceneList* list = FirstInstance<SceneList>::Object();
  if (!list) throw std::runtime_error("UIEnableButtonIfSceneLoaded needs a SceneList in the scene");
  // Strictly greater: with baseSceneCount 2, two loaded scenes disable the button and three enable
  // it. Any other code's write to interactable lasts only until this line runs again.
  button->interactable = engine::SceneManager::sceneCount() > list->baseSceneCount;
}

// Runs inside whatever enabled the object (a scene load among them): a missing button is logged.
void UIEnableButtonIfSceneLoaded::ReactiveSys::OnEnable(UIEnableButtonIfSceneLoaded& rule) {
  auto* button = rule.GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("UIEnableButtonIfSceneLoaded on " + rule.name() + " needs a Button");
    return;
  }
  // With baseSceneCount 2 and two scenes loaded this gives true, which the update system then
  // turns to false.
  button->interactable = engine::SceneManager::sceneCount() > 1;
}

template void engine::ComponentRegistry::Register<UIEnableButtonIfSceneLoaded>();
template void SystemRegistry::Register<UIEnableButtonIfSceneLoaded::UpdateSys>(std::string_view);
template void SystemRegistry::Register<UIEnableButtonIfSceneLoaded::ReactiveSys>(std::string_view);

}  // namespace kestrune
