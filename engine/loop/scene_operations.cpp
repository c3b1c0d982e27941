#include "engine/loop/scene_operations.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/files/asset_prefetch.h"
#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene_builder.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "engine/platform/jobs.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

struct SceneOperationState {
  enum class Kind { Load, Unload } kind = Kind::Load;
  int buildIndex = -1;
  std::string path;
  bool done = false;
  float progress = 0;
  std::string error;
  std::uint64_t sceneId = 0;  // the scene loaded, or the one to unload
  // A load: the file parsed on a worker, the assets it refers to decoded on a worker, then the
  // scene built aside step by step.
  JobHandle parse;
  std::shared_ptr<nlohmann::json> parsed;
  std::string refused;  // why the file could not even be asked for
  std::unique_ptr<AssetPrefetch> assets;
  std::unique_ptr<SceneBuilder> builder;

  void Finish() {
    done = true;
    progress = 1;
    // What the build did not take (only the operation in front offers decoded assets).
    Resources::DropPrefetched();
    assets.reset();
    builder.reset();
    parsed.reset();
  }
};

namespace {
// How far a load's progress goes while its assets are decoded, then while it is built; the last
// part is its start.
constexpr float kAssetsProgress = 0.4f;
constexpr float kBuiltProgress = 0.9f;

struct Pending {
  std::deque<std::shared_ptr<SceneOperationState>> operations;
  std::optional<int> replaceAll;  // build index of the replacing load
  bool reloadBoot = false;        // the replacing load is a fresh start at build index 0
};
Pending& State() {
  static auto& state = *new Pending;
  return state;
}

// Waits for a parse job still running, so none outlives the operation it was for.
void DropParse(SceneOperationState& op) {
  if (op.parse.empty()) return;
  try {
    op.parse.Complete();
  } catch (const std::exception&) {
  }
  op.parse = {};
}

void Fail(SceneOperationState& op, const std::string& what) {
  op.error = what;
  op.sceneId = 0;
  op.Finish();
  Log::Error(fmt::format("Loading scene {} ('{}') failed: {}", op.buildIndex, op.path, what));
}

// One frame's share of a load; the scene joins the loaded ones in a frame of its own. A step
// goes on from one stage to the next (parse, assets, build) while it has taken less than a
// decoding share of a frame, so a parse or decoding done here (without workers) has its frame.
void StepLoad(SceneOperationState& op) {
  const auto start = std::chrono::steady_clock::now();
  const auto frameTaken = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
           AssetPrefetch::StepBudgetMilliseconds();
  };
  try {
    if (!op.refused.empty()) return Fail(op, op.refused);
    if (!op.builder && !op.assets) {
      // Without workers the parse runs here, in this step.
      if (!op.parse.IsCompleted() && WorkersAvailable()) return;
      JobHandle parse = op.parse;
      op.parse = {};
      parse.Complete();  // rethrows what the parse threw
      op.assets = std::make_unique<AssetPrefetch>(op.parsed, op.path);
      if (frameTaken()) return;
    }
    if (op.assets) {
      const bool decoded = op.assets->Step();
      op.progress = std::max(op.progress, kAssetsProgress * op.assets->progress());
      if (!decoded) return;
      op.assets->Offer();
      op.assets.reset();
      op.builder = std::make_unique<SceneBuilder>(op.path, std::move(*op.parsed), op.buildIndex);
      op.parsed.reset();
      if (frameTaken()) return;
    } else if (op.builder->done()) {
      Scene& scene = SceneManager::AddScene(op.builder->TakeScene());
      op.sceneId = scene.id();
      op.Finish();
      scene.SetRunning(true);
      return;
    }
    op.builder->Step(SceneManager::kObjectsPerFrame);
    op.progress = kAssetsProgress + (kBuiltProgress - kAssetsProgress) * op.builder->progress();
  } catch (const std::exception& e) {
    Fail(op, e.what());
  }
}

void StepUnload(SceneOperationState& op) {
  if (Scene* scene = SceneManager::GetSceneById(op.sceneId)) SceneManager::UnloadScene(*scene);
  op.sceneId = 0;
  op.Finish();
}

const std::string& CheckedPath(int buildIndex) { return SceneManager::GetScenePathByBuildIndex(buildIndex); }

// Reads and parses a scene file on a worker. The file's place is found on the main thread, so the
// job touches nothing but the file and its own output.
JobHandle ScheduleParse(const std::filesystem::path& file, const std::string& path,
                        std::shared_ptr<nlohmann::json> out) {
  return ScheduleJob([file, path, root = Resources::root().string(), out = std::move(out)] {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
      throw AssetFileError(LoadContext(path).Describe(fmt::format("Asset '{}' not found under {}", path, root)));
    // The same checks as every authored file: a regular file within the size, value and depth
    // limits, without NUL bytes.
    std::string text;
    try {
      text = Resources::ReadFileText(file, Resources::kMaxFileBytes);
    } catch (const std::exception& e) {
      throw AssetFileError(LoadContext(path).Describe(fmt::format("Asset '{}' {}", path, e.what())));
    }
    *out = AuthoredJson::ParseText(text, path);
  });
}
}  // namespace

bool SceneOperation::isDone() const { return !state_ || state_->done; }
float SceneOperation::progress() const { return state_ ? state_->progress : 1.0f; }
const std::string& SceneOperation::error() const {
  static const std::string none;
  return state_ ? state_->error : none;
}
Scene* SceneOperation::scene() const {
  return state_ && state_->done && state_->sceneId ? SceneManager::GetSceneById(state_->sceneId) : nullptr;
}

SceneOperation SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<SceneOperationState>();
  op->kind = SceneOperationState::Kind::Load;
  op->buildIndex = buildIndex;
  op->path = CheckedPath(buildIndex);
  op->parsed = std::make_shared<nlohmann::json>();
  // The worker reads and parses the file only; everything that touches objects stays here.
  try {
    op->parse = ScheduleParse(Resources::Resolve(op->path), op->path, op->parsed);
  } catch (const std::exception& e) {
    op->refused = LoadContext(op->path).Describe(e.what());
  }
  State().operations.push_back(op);
  return SceneOperation(op);
}

SceneOperation SceneManager::UnloadSceneAsync(Scene& scene) {
  if (GetSceneById(scene.id()) != &scene)
    throw std::invalid_argument(fmt::format("Can't unload scene '{}': it is not loaded", scene.name()));
  for (const auto& pending : State().operations)
    if (pending->kind == SceneOperationState::Kind::Unload && pending->sceneId == scene.id())
      return SceneOperation(pending);
  auto op = std::make_shared<SceneOperationState>();
  op->kind = SceneOperationState::Kind::Unload;
  op->buildIndex = scene.buildIndex();
  op->path = scene.path();
  op->sceneId = scene.id();
  State().operations.push_back(op);
  return SceneOperation(op);
}

void SceneManager::LoadScene(int buildIndex) {
  CheckedPath(buildIndex);
  State().replaceAll = buildIndex;
}

void SceneOperations::Update() {
  auto& operations = State().operations;
  if (operations.empty()) return;
  // Held here: a scene's start may ask for more operations or reset them all.
  std::shared_ptr<SceneOperationState> op = operations.front();
  if (op->kind == SceneOperationState::Kind::Load)
    StepLoad(*op);
  else
    StepUnload(*op);
  if (op->done && !operations.empty() && operations.front() == op) operations.pop_front();
}

void SceneManager::ReloadBootScene() {
  CheckedPath(0);
  State().reloadBoot = true;
}

void SceneOperations::EndOfFrame() {
  auto& state = State();
  if (state.reloadBoot) {
    state.reloadBoot = false;
    state.replaceAll.reset();
    // Clears this state too: pending operations end with the scenes that asked for them.
    try {
      LoadBootScene();
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Reloading build index 0 failed: {}", e.what()));
    }
    return;
  }
  if (!state.replaceAll) return;
  const int buildIndex = *state.replaceAll;
  state.replaceAll.reset();
  const std::string& path = SceneManager::GetScenePathByBuildIndex(buildIndex);
  try {
    SceneFile::Load(path, /*additive=*/false);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Loading scene {} ('{}') in place of every scene failed: {}", buildIndex, path, e.what()));
    return;
  }
  // Pending operations were asked for by the scenes that are gone.
  auto operations = std::move(state.operations);
  state.operations.clear();
  for (auto& op : operations) {
    DropParse(*op);
    op->sceneId = 0;
    op->Finish();
  }
}

int SceneOperations::pendingCount() { return static_cast<int>(State().operations.size()); }

void SceneOperations::Reset() {
  auto& state = State();
  for (auto& op : state.operations) {
    DropParse(*op);
    op->Finish();
  }
  state.operations.clear();
  state.replaceAll.reset();
  state.reloadBoot = false;
}

}  // namespace kestrune::engine
