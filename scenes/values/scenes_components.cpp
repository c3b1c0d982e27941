#include "scenes/values/scenes_components.h"

#include "engine/core/component_registry.h"
#include "scenes/values/float_value.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/random_value.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

void RegisterScenesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<FloatValue>();
  ComponentRegistry::Register<GameScene>();
  ComponentRegistry::Register<GameSceneReference>();
  ComponentRegistry::Register<RandomValue>();
  ComponentRegistry::Register<SceneState_Angle>();
}

}  // namespace kestrune
