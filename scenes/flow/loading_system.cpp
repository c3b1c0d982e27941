/*
 * Loads a level on request and hands it to the scene chain. OnUpdate starts LoadSequence, which
 * runs the start-up if it is still due, leaves and unloads the old level, loads the new engine
 * scene, sets up its game scenes one by one and joins them in a new group. LoadingState carries
 * the requested address, the list of scenes and the result between these steps, and
 * LoadingProgress is raised along the way. A StartFailure stops the game, while other exceptions
 * only end the load; either way input and audio come back on and the state returns to NotLoading.
 */
#include "scenes/flow/loading_system.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <stdexcept>

#include "animation_sound/sound/audio_atmo_selector.h"
#include "animation_sound/sound/audio_system_manager.h"
#include "characters/entity/character_manager.h"
#include "engine/core/files/build_list.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/application.h"
#include "engine/loop/clock.h"
#include "engine/loop/scene_operations.h"
#include "engine/platform/enum_names.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/sibling_index.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_manager.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/flow/entry_point_marker.h"
#include "scenes/flow/game_scene_group_utils.h"
#include "scenes/flow/scene_utils.h"
#include "scenes/values/game_scene_manager.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

namespace {

using State = LoadingState::State;

// What the base scenes must provide; without it no load can work, so the game stops.
struct StartFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing component throws StartFailure rather than a plain runtime_error, and LoadSequence
// answers that by stopping the game instead of just giving up the load.
template <class T>
T& Need(const char* forWhat) {
  T* found = FirstInstance<T>::Object();
  if (!found) throw StartFailure(fmt::format("{} needs a {}", forWhat, T::kTypeName));
  return *found;
}

// Both managers are optional here; one that is absent is passed over.
void SetInputAndAudio(bool on) {
  if (InputManager* input = FirstInstance<InputManager>::Object()) input->enableInput = on;
  if (AudioSystemManager* audio = FirstInstance<AudioSystemManager>::Object()) audio->isAudioEnabled = on;
}

// Levels lie after the base scenes, so at least the bootstrap is a base scene and at least
// the base scenes are in the build list; any other count would unload the bootstrap or look
// for scenes that aren't there.
void CheckBaseSceneCount(const SceneList& list) {
  const int buildCount = engine::SceneManager::sceneCountInBuildSettings();
  // With 5 scenes in the build list, counts from 1 to 5 pass, while 0 and 6 stop the game.
  if (list.baseSceneCount < 1 || list.baseSceneCount > buildCount)
    throw StartFailure(fmt::format("SceneList '{}' ({}): baseSceneCount {} is not within 1..{}, the scenes of the build list",
                                         list.name(), list.gameObject().scene().path(), list.baseSceneCount, buildCount));
}

bool WasRefused(int sceneId) {
  const EntryPointManager* levels = FirstInstance<EntryPointManager>::Object();
  return levels && std::find(levels->refusedSceneIds.begin(), levels->refusedSceneIds.end(), sceneId) !=
                       levels->refusedSceneIds.end();
}

// Step 4: the running level is left (its analytics report a quit) and the chain goes idle.
void LeaveRunningLevel(GameSceneManager& manager) {
  if (GameSceneGroup* group = manager.rootScene(); group && group->currentScene) {
    // The request is cleared before the scene is left, because the level analytics read it while
    // leaving: still set, it would count the broken-off level as completed.
    group->nextScene = nullptr;
    group->isNextSceneRequested = false;
    GameSceneGroupUtils::LeaveCurrentScene(*group);
  }
  manager.SetRootScene(nullptr);
}

void CleanUpLevel() {
  if (CharacterManager* characters = FirstInstance<CharacterManager>::Object()) CharacterManagerUtils::Cleanup(*characters);
  if (AudioAtmoSelector* atmo = FirstInstance<AudioAtmoSelector>::Object()) AudioAtmoSelectorUtils::Cleanup(*atmo);
}

void CollectGameScenes(LoadingState& loadState) {
  std::vector<GameScene*> found;
  SceneUtils::FindAllObjects(found);
  // The order matters from here on: dropping the scenes before the entry and falling back to the
  // first scene both rely on it.
  SiblingIndexUtils::SortBySiblingId(found);
  loadState.allScenes.assign(found.begin(), found.end());
  LoadingSystem::Debug.Log(fmt::format("{0} game scenes found.", found.size()));
}

// Step 10: the level's scenes start at its marker; the scenes of earlier levels in the same
// engine scene are dropped.
void DropScenesBeforeEntry(LoadingState& loadState) {
  const int localId = loadState.entryPointAddress.localId;
  // A localId of -1 names no particular level, so every scene stays.
  if (localId == -1) return;
  auto& scenes = loadState.allScenes;
  const auto entry = std::find_if(scenes.begin(), scenes.end(), [&](const engine::Handle<GameScene>& s) {
    const GameScene* scene = s.get();
    if (!scene || !scene->GetComponent<EntryPointMarker>()) return false;
    const auto* address = scene->GetComponent<EntryPointAddressComponent>();
    return address && address->address.localId == localId;
  });
  // With the marker at index 2 of 5 scenes, the first two are dropped and three stay. A marker at
  // index 0 or none at all (-1) drops nothing.
  const long index = entry == scenes.end() ? -1 : entry - scenes.begin();
  LoadingSystem::Debug.Log(fmt::format("Ignore scenes until id {0}", index));
  if (index > 0) scenes.erase(scenes.begin(), entry);
}

// A set-up that threw leaves its scene half made: it is switched off and left out of the level.
void DropFailedSetup(LoadingState& loadState, GameScene& scene) {
  engine::Log::Error(fmt::format("Game scene '{}' ({}) could not be set up (state {}); it is left out of the level",
                                 scene.gameObject().name(), scene.gameObject().scene().path(),
                                 engine::EnumName(scene.setupState())));
  scene.gameObject().SetActive(false);
  // The failed set-up may have stopped in the middle of a prewarm, so the shared clock and tick
  // settings it changes are put back here; otherwise they would affect the scenes set up next.
  engine::Clock::SetCaptureFramerate(0);
  if (FrameTickManager* ticks = FirstInstance<FrameTickManager>::Object()) ticks->updateEveryFrame = false;
  // This changes the list in the loading state, which is why LoadSequence walks a copy of it.
  std::erase(loadState.allScenes, engine::Handle<GameScene>(&scene));
}

// Picks the scene the level begins with. Each case without a usable marker falls back to the first
// scene, so the group gets a start scene whatever the address says.
GameScene& StartScene(const LoadingState& loadState, GameScene& first) {
  const EntryPointAddress& address = loadState.entryPointAddress;
  if (address.localId == -1) return first;
  engine::GameObject* marker = EntryPointManagerUtils::FindEntryPointMarkerObject(address);
  if (!marker) {
    LoadingSystem::Debug.LogWarning(fmt::format("Entry point for '{0}' not found", address.ToString()));
    return first;
  }
  LoadingSystem::Debug.Log("Entry point '" + marker->name() + "' found. Scene object:'" + marker->name() + "'");
  GameScene* scene = marker->GetComponent<GameScene>();
  const auto& scenes = loadState.allScenes;
  // The marker's scene must also be in the list, since it may have been dropped after a failed
  // set-up and the group would then start on a scene it doesn't contain.
  if (!scene || std::find(scenes.begin(), scenes.end(), engine::Handle<GameScene>(scene)) == scenes.end()) {
    engine::Log::Error(fmt::format("Entry point '{}' ({}) is on no game scene of the level; it starts at its first scene",
                                   marker->name(), marker->scene().path()));
    return first;
  }
  return *scene;
}

// Step 14: the new group on the object "scenes", first among the roots of the level's scene.
void BuildGroup(LoadingState& loadState, GameSceneManager& manager) {
  // Scenes may have been destroyed during the waits of the set-up; their empty handles must go
  // before the first one is dereferenced.
  std::erase_if(loadState.allScenes, [](const engine::Handle<GameScene>& s) { return !s; });
  // Without a scene no group is made: the manager keeps the empty root it got when the old level
  // was left, and anySceneIsLoaded stays false.
  if (loadState.allScenes.empty()) return;
  GameScene& first = loadState.allScenes.front().ref();
  engine::GameObject& object = engine::GameObject::Create("scenes", first.gameObject().scene());
  object.SetAsFirstSibling();
  object.AddComponent<SceneState_Angle>();
  auto& group = object.AddComponent<GameSceneGroup>();
  group.loadingState = &loadState.gameObject();
  group.scenes = loadState.allScenes;
  for (const auto& scene : group.scenes) scene->SetSceneGroup(&group);
  manager.SetRootScene(&group);
  // The start scene is entered like any later one, as a requested next scene of the group.
  group.isNextSceneRequested = true;
  group.nextScene = &StartScene(loadState, first);
  loadState.anySceneIsLoaded = true;
}

void FinishLoad(LoadingState& loadState) {
  // The scene id is saved before the address is cleared. The last step, NotLoading, is what lets
  // the next load begin.
  loadState.lastLoadedSceneId = loadState.entryPointAddress.sceneId;
  loadState.entryPointAddress = EntryPointAddress::NoAddress;
  loadState.state = State::NotLoading;
}

}  // namespace

void SceneList::DescribeFields(engine::FieldSet<SceneList>& f) {
  // This bounds the field by the largest possible build list; the actual list may be shorter, so
  // CheckBaseSceneCount compares again at each load.
  f.Add("baseSceneCount", &SceneList::baseSceneCount, {1, engine::BuildList::kMaxScenes});
}

void LoadingSystem::OnUpdate() {
  ForEach<LoadingState, LoadingProgress>([](LoadingState& state, LoadingProgress& progress) {
    if (!state.loadRequested) return;
    // The SceneList may be null here; the sequence checks it, so that its absence is handled as a
    // start failure.
    engine::SequenceRunner::Start(LoadSequence(state, progress, FirstInstance<SceneList>::Object()), &state,
                                  "LoadingSystem.LoadSequence");
    state.loadRequested = false;
  });
}

engine::Sequence LoadingSystem::LoadSequence(LoadingState& loadState, LoadingProgress& progress, SceneList* sceneList) {
  // Thrown outside the try, so the refusal leaves the state and progress of the load already
  // running untouched.
  if (loadState.state == State::Loading) throw std::runtime_error("already loading, can't load again");
  loadState.state = State::Loading;
  progress.progress = 0;
  std::string failure;
  bool stopped = false;
  try {
    if (!sceneList) throw StartFailure("The load needs a SceneList");
    CheckBaseSceneCount(*sceneList);
    GameSceneManager& manager = Need<GameSceneManager>("The load");
    StartupState& startup = Need<StartupState>("The load");
    const int baseSceneCount = sceneList->baseSceneCount;

    if (startup.state == StartupState::State::NotStarted) {
      co_await StartupSequence(startup, progress, *sceneList, 0, 0.25f);
      // A start-up that did not finish has stopped the game, or threw (logged as it did).
      if (startup.state != StartupState::State::Finished)
        throw StartFailure("the start-up did not finish (see the error before)");
      // Without a level to open the bar is full at once, and the later steps keep it there, as
      // they only blend from the current value towards 1.
      if (startup.entryPointAddress.localId == -1) progress.progress = 1;
      loadState.entryPointAddress = startup.entryPointAddress;
    }
    // Input and audio stay off until the load ends; each of the three endings below turns them on
    // again.
    SetInputAndAudio(false);
    LeaveRunningLevel(manager);

    // The first load has no earlier level to clean up or unload, and it must not unload a level
    // scene that is already open.
    if (loadState.firstStartCompleted) {
      CleanUpLevel();
      // Going down from the last index keeps the remaining indices valid while scenes disappear.
      // With 3 base scenes and 5 loaded, indices 4 and 3 are unloaded.
      for (int i = engine::SceneManager::sceneCount() - 1; i >= baseSceneCount; --i) {
        engine::Scene& scene = engine::SceneManager::GetSceneAt(i);
        Debug.Log("unload " + scene.name());
        co_await engine::SceneManager::UnloadSceneAsync(scene);
      }
      co_await engine::NextFrame{};
    } else {
      loadState.firstStartCompleted = true;
    }
    // A garbage collection would run here; C++ frees memory as it goes.

    const int loaded = engine::SceneManager::sceneCount();
    const int sceneId = loadState.entryPointAddress.sceneId;
    // More scenes than the base ones means a level is already open, which can happen on the first
    // load; its game scenes are then used as they are.
    if (loaded != baseSceneCount) {
      Debug.Log(fmt::format("{0} scenes already loaded. Not loading new scene.", loaded));
    } else if (sceneId < 1) {
      Debug.Log(fmt::format("scene id is {0}, don't load", sceneId));
    } else if (sceneId >= engine::SceneManager::sceneCountInBuildSettings()) {
      // This and the refusal below are logged, not thrown: the load goes on to its end, and if no
      // game scene is found BuildGroup makes no group.
      engine::Log::Error(fmt::format("The level to load has sceneId {}, no build index of the {} scenes in the build list",
                                     sceneId, engine::SceneManager::sceneCountInBuildSettings()));
    } else if (WasRefused(sceneId)) {
      engine::Log::Error(fmt::format("The level scene '{}' (build index {}) was refused by the level scan; it is not loaded",
                                     engine::SceneManager::GetScenePathByBuildIndex(sceneId), sceneId));
    } else {
      // The engine scene takes up to a tenth of the bar: from p = 0.25, a half-finished operation
      // shows 0.3. The cap keeps a nearly full bar from passing 1.
      const float p = progress.progress, e = std::min(1.0f, p + 0.1f);
      const std::string& path = engine::SceneManager::GetScenePathByBuildIndex(sceneId);
      Debug.Log("load entry point '" + path + "'");
      const engine::SceneOperation operation = engine::SceneManager::LoadSceneAsync(sceneId);
      while (!operation.isDone()) {
        progress.progress = glm::mix(p, e, operation.progress());
        co_await engine::NextFrame{};
      }
      if (!operation.error().empty()) engine::Log::Error("The level could not be loaded: " + operation.error());
    }
    Debug.Log("wait one");
    co_await engine::NextFrame{};

    CollectGameScenes(loadState);
    DropScenesBeforeEntry(loadState);
    // Runs once, after the list has been cut to the level's scenes and before the first of them is
    // set up.
    GameSceneGroupUtils::RunGroup("BeforeLoadSystemsGroup");

    const float p0 = progress.progress;
    // The loop needs its own copy, because a failed set-up removes its scene from the original
    // while the loop runs.
    const std::vector<engine::Handle<GameScene>> scenes = loadState.allScenes;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      // The rest of the bar is shared evenly: from p0 = 0.2 with 4 scenes it shows 0.2, 0.4, 0.6
      // and 0.8 as each set-up begins.
      progress.progress = glm::mix(p0, 1.0f, static_cast<float>(i) / static_cast<float>(scenes.size()));
      co_await engine::NextFrame{};
      // The scene may have been destroyed during the frame just waited for, or during an earlier
      // scene's set-up.
      if (!scenes[i]) continue;
      co_await GameSceneGroupUtils::SetupCoroutine(scenes[i].ref());
      if (GameScene* scene = scenes[i].get(); scene && scene->setupState() != SceneSetupState::SetupFinished)
        DropFailedSetup(loadState, *scene);
    }
    co_await engine::NextFrame{};

    SetInputAndAudio(true);
    // Set before BuildGroup, which raises it only when it has a scene to start.
    loadState.anySceneIsLoaded = false;
    BuildGroup(loadState, manager);
    FinishLoad(loadState);
  } catch (const StartFailure& e) {
    // A non-zero exit status means the game is already stopping, so the first reason is kept. This
    // handler has to stand before the one for std::exception, from which StartFailure derives.
    if (engine::Application::exitStatus() == 0) StopGame(e.what());
    stopped = true;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (stopped) {
    // The game stops after this frame; the load just ends.
    SetInputAndAudio(true);
    FinishLoad(loadState);
  } else if (!failure.empty()) {
    // The child must be able to leave the loading screen: to the menu, or to a level that
    // still runs.
    engine::Log::Error("The load failed: " + failure);
    SetInputAndAudio(true);
    const GameSceneManager* manager = FirstInstance<GameSceneManager>::Object();
    // If the load failed before the old level's group was let go, that level is still the root
    // scene and counts as loaded.
    loadState.anySceneIsLoaded = manager && manager->rootScene();
    FinishLoad(loadState);
  }
}

void LoadingSystem::StopGame(const std::string& reason) {
  const std::string message = "The game can't start: " + reason;
  engine::Log::Error(message);
  engine::Application::QuitWithError(message);
}

template void engine::ComponentRegistry::Register<SceneList>();
template void engine::ComponentRegistry::Register<StartupState>();
template void SystemRegistry::Register<LoadingSystem>(std::string_view);

}  // namespace kestrune
