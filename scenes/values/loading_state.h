#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene.h"

namespace kestrune {

// On the user interface's loading-state object: what the next load loads and how the last one
// went. Entering the loading state sets loadRequested; the LoadingSystem serves it.
class LoadingState : public AutoSystemData<LoadingState> {
  KESTRUNE_COMPONENT(LoadingState, AutoSystemData<LoadingState>)

 public:
  enum class State { NotLoading = 0, Loading = 1 };
  static void DescribeFields(engine::FieldSet<LoadingState>&) {}

  bool firstStartCompleted = false;  // later loads clean up and unload first
  int lastLoadedSceneId = 0;         // the sceneId the last finished load served
  std::vector<engine::Handle<GameScene>> allScenes;  // collected by the running load
  EntryPointAddress entryPointAddress;               // reset to NoAddress when a load ends
  bool anySceneIsLoaded = false;  // the last load started a game scene: in-game, else the menu
  bool loadRequested = false;
  State state = State::NotLoading;
};

// Beside the LoadingState: the loading bar's value, 0..1.
class LoadingProgress : public AutoSystemData<LoadingProgress> {
  KESTRUNE_COMPONENT(LoadingProgress, AutoSystemData<LoadingProgress>)

 public:
  static void DescribeFields(engine::FieldSet<LoadingProgress>&) {}
  float progress = 0;

  // UISystemsGroup 33: back to 0 in the frame the object was enabled (with EnableDisableCheck).
  struct ResetOnEnableSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::LoadingState::State> {
  using E = kestrune::LoadingState::State;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{
      {{"NotLoading", E::NotLoading}, {"Loading", E::Loading}}};
};
