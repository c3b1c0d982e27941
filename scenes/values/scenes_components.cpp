/*
 * Registers the scene value components by naming each type in turn, in alphabetical order. The
 * calls rely on explicit instantiations of Register that sit beside the components' field
 * descriptions, as for FloatValue in scene_values.cpp, so a type added to this list needs one
 * there too.
 */
#include "scenes/values/scenes_components.h"

#include "engine/core/objects/component_registry.h"
#include "scenes/values/action_state.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/float_range_component.h"
#include "scenes/values/float_value.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/int_value.h"
#include "scenes/values/last_input_time.h"
#include "scenes/values/loading_state.h"
#include "scenes/values/location_manager.h"
#include "scenes/values/random_value.h"
#include "scenes/values/scene_finished_state.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

void RegisterScenesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<ActionState>();
  ComponentRegistry::Register<ActionTarget>();
  ComponentRegistry::Register<BoolValue>();
  // Lets one object stand for another's flag: GetBoolValueReferenceObject answers with the
  // referenced object in place of the one that carries this component.
  ComponentRegistry::Register<BoolValueReference>();
  ComponentRegistry::Register<EntryPointAddressComponent>();
  ComponentRegistry::Register<FinishedState>();
  ComponentRegistry::Register<FloatRangeComponent>();
  ComponentRegistry::Register<FloatValue>();
  ComponentRegistry::Register<GameScene>();
  ComponentRegistry::Register<GameSceneGroup>();
  ComponentRegistry::Register<GameSceneManager>();
  ComponentRegistry::Register<GameSceneReference>();
  ComponentRegistry::Register<IntValue>();
  ComponentRegistry::Register<LastInputTime>();
  ComponentRegistry::Register<LoadingProgress>();
  ComponentRegistry::Register<LoadingState>();
  ComponentRegistry::Register<LocationManager>();
  // Declares no fields of its own, since its number is drawn in Awake and not read from a scene
  // file.
  ComponentRegistry::Register<RandomValue>();
  ComponentRegistry::Register<SceneFinishedState>();
  ComponentRegistry::Register<SceneState_Angle>();
}

}  // namespace kestrune
