#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "scenes/values/scene_state_handlers.h"

namespace kestrune {

class GameSceneGroup;

enum class SceneSetupState { SetupNeeded = 0, SettingUp = 1, SetupFinished = 2 };

// The root object of one game scene of a level: the chain enters and leaves it in sibling order.
class GameScene : public AutoSystemData<GameScene> {
  KESTRUNE_COMPONENT(GameScene, AutoSystemData<GameScene>)

 public:
  static void DescribeFields(engine::FieldSet<GameScene>&) {}

  bool isInitialized = false;  // the handler lists are collected
  HandlerHelper<ILoadSceneStateHandler> loadSceneStateHandlers;
  HandlerHelper<ISaveSceneStateHandler> saveSceneStateHandlers;
  bool requestCut = false;  // asks to be left; consumed by the next-scene request

  SceneSetupState setupState() const { return setupState_; }
  void SetSetupState(SceneSetupState state) { setupState_ = state; }
  // The group that owns the scene, set when a load builds the group; null before.
  GameSceneGroup* sceneGroup() const;
  void SetSceneGroup(GameSceneGroup* group);

 private:
  SceneSetupState setupState_ = SceneSetupState::SetupNeeded;
  engine::Handle<GameSceneGroup> sceneGroup_;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::SceneSetupState> {
  using E = kestrune::SceneSetupState;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"SetupNeeded", E::SetupNeeded}, {"SettingUp", E::SettingUp}, {"SetupFinished", E::SetupFinished}}};
};
