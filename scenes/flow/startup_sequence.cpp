#include <fmt/format.h>
#include <glm/common.hpp>

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/core/scenes/scene.h"
#include "engine/loop/scene_operations.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "framework/logging/url_parse_utils.h"
#include "framework/platform/game_platform.h"
#include "framework/settings/game_settings.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/flow/level_scene_check.h"
#include "scenes/flow/loading_system.h"

namespace kestrune {

namespace {

float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : glm::clamp((value - a) / (b - a), 0.0f, 1.0f); }

// The whole text as a 32-bit integer: no sign but "-", no spaces, nothing after the digits.
bool ParseWholeInt(const std::string& text, int& out) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

// The stored progress (a level number), or none when the game keeps none.
std::optional<int> StoredProgress() {
  const GameSettings* settings = FirstInstance<GameSettings>::Object();
  if (!settings || !settings->progress) {
    engine::Log::Warning("The start-up finds no progress setting (GameSettings.progress): no level starts");
    return std::nullopt;
  }
  return GameSettingsUtils::GetInt(settings->progress.get());
}

// A stored progress below the first level would hide every level from the menu: it becomes the
// first level, stored so. One beyond the last level starts the last one but stays stored, since a
// level file left out of this run's list must not cost the child what it reached.
int ClampedProgress(int stored, const std::vector<EntryPoint>& levels) {
  const int last = levels.back().address.localId;
  if (stored >= 0 && stored <= last) return stored;
  const int clamped = stored < 0 ? 0 : last;
  engine::Log::Warning(fmt::format("The stored progress {} is outside the level list (levels 0 to {}): level {} starts",
                                   stored, last, clamped));
  if (stored < 0) GameSettingsUtils::SetInt(FirstInstance<GameSettings>::Object()->progress.get(), clamped);
  return clamped;
}

// Step 6: the list index of the start level, or -1 for none.
int ChooseStartIndex(const EntryPointManager& manager, bool levelUnderTest) {
  const int fromUrl = LoadingSystem::GetStartSceneFromUrl();
  // Clamped whatever picks the start, so the menu always shows a level. A level under test
  // lists only its own levels and must not change what the child reached.
  std::optional<int> progress;
  if (!levelUnderTest && !manager.entryPoints.empty())
    if (const std::optional<int> stored = StoredProgress()) progress = ClampedProgress(*stored, manager.entryPoints);
  if (AutoResetStaticState::wasAutoResetting) return 0;
  if (fromUrl != -1) return fromUrl;
  if (levelUnderTest || !progress) return -1;
  return *progress;
}

// Step 4 for one loaded level scene: its levels are listed unless the scene can't work as a
// level, which is then left out and never loaded.
void ScanLevelScene(EntryPointManager& manager, const engine::Scene& scene) {
  if (const std::string problem = LevelSceneCheck::Problem(scene); !problem.empty()) {
    engine::Log::Error(fmt::format("Level scene '{}' (build index {}) is refused: {}; its levels are left out of the level list",
                                   scene.path(), scene.buildIndex(), problem));
    manager.refusedSceneIds.push_back(scene.buildIndex());
    return;
  }
  EntryPointManagerUtils::FindEntryPointsInScene(manager, scene);
}

}  // namespace

engine::Sequence LoadingSystem::StartupSequence(StartupState& startupState, LoadingProgress& progress,
                                                const SceneList& sceneList, float startProgress, float endProgress) {
  const float s = startProgress, e = endProgress;
  startupState.state = StartupState::State::Starting;
  co_await engine::NextFrame{};

  const int base = sceneList.baseSceneCount;
  const int first = engine::SceneManager::sceneCount();
  for (int k = first; k < base; ++k) {
    const engine::SceneOperation operation = engine::SceneManager::LoadSceneAsync(k);
    const float missing = static_cast<float>(base - first), done = static_cast<float>(k - first);
    while (!operation.isDone()) {
      progress.progress = glm::mix(s, e, glm::mix(0.0f, 0.5f, InverseLerp(0, missing, operation.progress() + done)));
      co_await engine::NextFrame{};
    }
    if (!operation.error().empty()) {
      StopGame(fmt::format("its base scene {} '{}' could not be loaded: {}", k,
                           engine::SceneManager::GetScenePathByBuildIndex(k), operation.error()));
      co_return;
    }
  }
  co_await engine::NextFrame{};

  EntryPointManager* manager = FirstInstance<EntryPointManager>::Object();
  if (!manager) {
    StopGame("the start-up needs an EntryPointManager");
    co_return;
  }
  const engine::Handle<EntryPointManager> managerHandle(manager);
  const bool levelUnderTest = engine::SceneManager::sceneCount() > base;
  if (levelUnderTest) {
    EntryPointManagerUtils::FindEntryPointsInOpenScenes(*manager);
  } else {
    const int buildCount = engine::SceneManager::sceneCountInBuildSettings();
    for (int k = base; k < buildCount; ++k) {
      progress.progress = glm::mix(s, e, glm::mix(0.5f, 1.0f, InverseLerp(static_cast<float>(base), static_cast<float>(buildCount),
                                                                          static_cast<float>(k + 1))));
      const engine::SceneOperation load = engine::SceneManager::LoadSceneAsync(k);
      co_await load;
      if (!load.error().empty()) {
        engine::Log::Error("A level scene could not be scanned: " + load.error());
        continue;
      }
      engine::Scene* scene = load.scene();
      if (!scene) continue;
      ScanLevelScene(managerHandle.ref(), *scene);
      co_await engine::SceneManager::UnloadSceneAsync(*scene);
    }
  }
  if (!engine::Device::info().isEditor) Debug.Log(EntryPointManagerUtils::GetLevelList(managerHandle.ref()));

  const auto& levels = managerHandle->entryPoints;
  const int index = ChooseStartIndex(managerHandle.ref(), levelUnderTest);
  if (index >= 0 && index < static_cast<int>(levels.size())) {
    startupState.entryPointAddress = levels[static_cast<std::size_t>(index)].address;
  } else if (index != -1) {
    engine::Log::Warning(fmt::format("Start level {} is not in the level list of {} levels: no level starts", index,
                                     levels.size()));
  }
  // A garbage collection would run here; C++ frees memory as it goes.
  startupState.state = StartupState::State::Finished;
}

int LoadingSystem::GetStartSceneFromUrl() {
  const GamePlatform* platform = FirstInstance<GamePlatform>::Object();
  const bool web = platform && platform->platform == engine::RuntimePlatform::WebGLPlayer;
  if (!web && !engine::Device::info().isEditor) return -1;
  const auto params = UrlParseUtils::GetUrlParams(engine::Device::info().absoluteURL);
  const auto scene = params.find("scene");
  if (scene == params.end()) return -1;
  const std::string value = scene->second.value_or("");
  int id = -1;
  if (ParseWholeInt(value, id)) return id;
  Debug.Log("Couldn't parse scene id: " + value);
  return -1;
}

}  // namespace kestrune
