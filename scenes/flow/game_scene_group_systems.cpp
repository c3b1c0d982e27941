/*
 * Moves a level from one game scene to the next through a chain of flags. A finished scene's delay
 * runs out and sets requestCut; the request system turns that into isNextSceneRequested and picks
 * nextScene; the change system then leaves the old scene and enters the new one. When no scene is
 * left to enter, the loading state receives the address of the following engine scene.
 */
#include "scenes/flow/game_scene_group_systems.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "framework/ui_states/object_fsm.h"
#include "scenes/flow/game_scene_group_utils.h"
#include "scenes/values/game_scene_manager.h"
#include "scenes/values/loading_state.h"

namespace kestrune {

namespace {

// The loading state hands over to the loader: load the engine scene after the group's one.
void RequestNextEngineScene(GameSceneGroup& group) {
  const int next = GameSceneManagerUtils::GetNextSceneId(group.gameObject().scene());
  engine::Log::Info(fmt::format("Load Scene: {}", next));
  engine::GameObject* stateObject = group.loadingState.get();
  LoadingState* loading = stateObject ? stateObject->GetComponent<LoadingState>() : nullptr;
  if (!loading)
    throw std::runtime_error(fmt::format("GameSceneGroup '{}': loadingState names no object with a LoadingState",
                                         group.gameObject().name()));
  // Written before the state change, so the address is in place when the loading state becomes
  // active.
  loading->entryPointAddress = {0, next};
  ObjectFSMUtils::ChangeToState(*stateObject);
}

}  // namespace

void GameSceneGroup::RequestNextSceneSystem::OnUpdateInstance(GameSceneGroup& group) {
  GameScene* current = group.currentScene.get();
  if (!current || !current->requestCut) return;
  group.isNextSceneRequested = true;
  // Taken back so that one cut makes one request; left set, it would ask again on the next run.
  current->requestCut = false;
  if (group.nextScene) return;
  const auto at = std::find(group.scenes.begin(), group.scenes.end(), engine::Handle<GameScene>(current));
  // A current scene missing from the list gives -1, so the first scene follows. In a list of
  // three, the last scene has index 2, and 3 < 3 fails: nextScene stays none and the level ends.
  const std::ptrdiff_t index = at == group.scenes.end() ? -1 : at - group.scenes.begin();
  if (index + 1 < std::ssize(group.scenes)) group.nextScene = group.scenes[static_cast<std::size_t>(index + 1)];
}

void GameSceneGroup::ChangeSceneSystem::OnUpdateInstance(GameSceneGroup& group) {
  if (!group.isNextSceneRequested) {
    // The changed flag thus holds from a change until this system next runs without a request.
    group.SetHasChanged(false);
    return;
  }
  if (GameScene* next = group.nextScene.get(); next && next == group.currentScene.get()) {
    // Entering a scene from itself would replay it for ever: the level ends instead.
    engine::Log::Error(fmt::format("GameSceneGroup '{}' ({}): nextScene is its current scene '{}'; no further scene follows",
                                   group.gameObject().name(), group.gameObject().scene().path(),
                                   next->gameObject().name()));
    // With no next scene, the enter step below leaves currentScene empty, which leads to the
    // engine scene request.
    group.nextScene = nullptr;
  }
  // Leaving must come before entering, because it sets currentScene to none and would otherwise
  // wipe out the scene just entered.
  GameSceneGroupUtils::LeaveCurrentScene(group);
  GameSceneGroupUtils::EnterNextScene(group);
  group.isNextSceneRequested = false;
  group.SetHasChanged(true);
  if (!group.currentScene) RequestNextEngineScene(group);
}

void SceneFinishedStateSystem_Update::OnUpdate() {
  ForEach<SceneFinishedState, GameScene>([](SceneFinishedState& finished, GameScene& scene) {
    if (scene.setupState() != SceneSetupState::SetupFinished || !finished.waitingForFinish) return;
    // A delay of 0.03 s at 0.02 s per frame goes to 0.01, then to -0.01, and the third frame asks
    // for the cut. The delay does not count down until the scene's set-up has finished.
    if (finished.remainingDelay > 0) {
      finished.remainingDelay -= engine::Clock::deltaTime();
    } else {
      // Cleared so that one finish asks for one cut.
      finished.waitingForFinish = false;
      scene.requestCut = true;
    }
  });
}

template void SystemRegistry::Register<GameSceneGroup::RequestNextSceneSystem>(std::string_view);
template void SystemRegistry::Register<GameSceneGroup::ChangeSceneSystem>(std::string_view);
template void SystemRegistry::Register<SceneFinishedStateSystem_Update>(std::string_view);

}  // namespace kestrune
