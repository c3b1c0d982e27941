/*
 * Holds the scene-value code that needs several of the scene types complete at once: group access,
 * field descriptions, address lookup and registration.
 */
#include "scenes/values/game_scene.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "scenes/values/scene_finished_state.h"

namespace kestrune {

GameSceneGroup* GameScene::sceneGroup() const { return sceneGroup_.get(); }
void GameScene::SetSceneGroup(GameSceneGroup* group) { sceneGroup_ = group; }

void SceneFinishedState::DescribeFields(engine::FieldSet<SceneFinishedState>& f) {
  f.Add("waitingForFinish", &SceneFinishedState::waitingForFinish)
      .Add("remainingDelay", &SceneFinishedState::remainingDelay, {0, 3600});
}

EntryPointAddress GameSceneManagerUtils::GetActiveSceneEntryPointAddress(const GameSceneManager& manager) {
  // The root scene is null while a load runs, so each step of this chain passes null on and the
  // result falls back to NoAddress.
  const GameSceneGroup* group = manager.rootScene();
  const GameScene* current = group ? group->currentScene.get() : nullptr;
  const auto* address = current ? current->GetComponent<EntryPointAddressComponent>() : nullptr;
  return address ? address->address : EntryPointAddress::NoAddress;
}

int GameSceneManagerUtils::GetNextSceneId(const engine::Scene& engineScene) {
  const int next = engineScene.buildIndex() + 1;
  // Build indices start at 0: with 5 scenes, index 3 gives 4, while index 4 gives 5, which is past
  // the last index and becomes -1.
  return next > engine::SceneManager::sceneCountInBuildSettings() - 1 ? -1 : next;
}

template void engine::ComponentRegistry::Register<GameScene>();
template void engine::ComponentRegistry::Register<GameSceneGroup>();
template void engine::ComponentRegistry::Register<GameSceneManager>();
template void engine::ComponentRegistry::Register<SceneFinishedState>();

}  // namespace kestrune
