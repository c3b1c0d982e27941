/*
 * Registers the five plain scene component types with the engine's component registry in one call.
 */
#include "scenes/scenes_components.h"

#include "engine/core/component_registry.h"
#include "scenes/float_value.h"
#include "scenes/game_scene_reference.h"
#include "scenes/random_value.h"
#include "scenes/scene_state_angle.h"

namespace kestrune {

void RegisterScenesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // The alias above holds only inside this function and shortens the engine's namespace name.
  ComponentRegistry::Register<FloatValue>();
  ComponentRegistry::Register<GameScene>();
  ComponentRegistry::Register<GameSceneReference>();
  ComponentRegistry::Register<RandomValue>();
  ComponentRegistry::Register<SceneState_Angle>();
}

}  // namespace kestrune
