#pragma once

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <optional>
#include <string>
#include <vector>

#include "animation_sound/animation_sound_components.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/preference_store.h"
#include "framework/system/all_instances.h"
#include "input/input_systems.h"
#include "scenes/flow/scenes_systems.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/loading_state.h"
#include "scenes/values/scene_state_handlers.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/game_fixture.h"

namespace kestrune::testing {

inline const std::vector<std::string> kFlowBuildList = {"scenes/flow/base0.json", "scenes/flow/base1.json",
                                                        "scenes/flow/level2.json", "scenes/flow/level3.json"};

// The game of tests/data/scenes/flow: base0.json holds the game, its managers and the loading
// state; base1.json is the second base scene; level2.json holds levels 0 and 1 (scenes A, A2
// and B, B2), level3.json levels 2 and 3 (scenes C and D). Only the framework's and the scene
// flow's systems run; the other libraries bring their components.
class FlowFixture : public GameFixture {
 protected:
  FlowFixture()
      : GameFixture({kFrameworkTypes,
                     {&RegisterScenesSystems, &RegisterScenesFlowComponents},
                     {nullptr, &RegisterScenesComponents},
                     {nullptr, &RegisterInputComponents},
                     {nullptr, &RegisterAnimationSoundComponents}}) {}

  void SetUp() override {
    GameFixture::SetUp();
    // Scene files parse within the frame, so a load takes the same frames every run.
    serial.emplace(tbb::global_control::max_allowed_parallelism, 1);
    engine::Preferences::Open({});
    engine::Resources::SetRoot(KESTRUNE_TEST_DATA_DIR);
    engine::SceneManager::SetBuildList(kFlowBuildList);
  }
  void TearDown() override {
    GameFixture::TearDown();
    engine::SceneManager::SetBuildList({});
    engine::Preferences::Open({});
    serial.reset();
  }

  // The bootstrap in place of the fixture's scene.
  void Boot() { engine::SceneFile::Load("scenes/flow/base0.json"); }
  engine::Scene& LoadAdditive(const std::string& path) { return engine::SceneFile::Load(path, true); }

  template <class T>
  static T& First() {
    T* found = FirstInstance<T>::Object();
    if (!found) throw std::runtime_error(std::string("no enabled ") + T::kTypeName);
    return *found;
  }
  // A component of the object of that name among the roots of the loaded scenes.
  template <class T>
  static T& On(const std::string& objectName) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
      for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).roots())
        if (root->name() == objectName)
          if (T* found = root->GetComponent<T>()) return *found;
    throw std::runtime_error("no " + std::string(T::kTypeName) + " on " + objectName);
  }

  // Requests a load and runs frames until it has ended; the number of frames it took.
  int Load(int maxFrames = 300) {
    LoadingState& state = First<LoadingState>();
    state.loadRequested = true;
    for (int frame = 1; frame <= maxFrames; ++frame) {
      RunFrames(1);
      if (state.state == LoadingState::State::NotLoading && !state.loadRequested) return frame;
    }
    ADD_FAILURE() << "the load did not end within " << maxFrames << " frames";
    return maxFrames;
  }

  std::optional<tbb::global_control> serial;
};

// Writes what the scene chain does with it into one shared record: "load X" and "save X",
// with " (active)" while its object is active in the hierarchy.
class RecordingHandler : public engine::Component, public ILoadSceneStateHandler, public ISaveSceneStateHandler {
  KESTRUNE_COMPONENT(RecordingHandler, engine::Component)

 public:
  static inline std::vector<std::string> record;
  bool handlerEnabled = true;

  void OnLoadSceneState() override { Write("load"); }
  void OnSaveSceneState() override { Write("save"); }
  bool enabled() const override { return handlerEnabled; }

 private:
  void Write(const std::string& what) {
    record.push_back(what + " " + gameObject().name() + (gameObject().activeInHierarchy() ? " (active)" : ""));
  }
};

}  // namespace kestrune::testing
