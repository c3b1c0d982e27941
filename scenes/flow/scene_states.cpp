/*
 * Applies three per-scene settings when a game scene is restored: camera tilt, location and
 * physics mode. Each handler looks up its target at that moment through Singleton and hands over
 * the value of its one described field. A missing target ends in an exception that names the
 * handler's object, so a wrongly built scene shows itself at the restore.
 */
#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "presentation/camera/camera_group.h"
#include "scenes/flow/scene_state_camera_tilt.h"
#include "scenes/flow/scene_state_location.h"
#include "scenes/flow/scene_state_physics_frequency.h"

namespace kestrune {

namespace {
// The handler is passed in for the error message alone; T must offer kTypeName as well as being
// listed by FirstInstance.
template <class T>
T& Singleton(const engine::Component& handler) {
  T* found = FirstInstance<T>::Object();
  if (!found)
    throw std::runtime_error(fmt::format("{} on '{}' needs a {}", handler.type().name, handler.name(), T::kTypeName));
  return *found;
}
}  // namespace

void SceneState_CameraTilt::DescribeFields(engine::FieldSet<SceneState_CameraTilt>& f) {
  f.Add("tilt", &SceneState_CameraTilt::tilt);
}

void SceneState_CameraTilt::OnLoadSceneState() {
  engine::GameObject* camera = Singleton<CameraGroup>(*this).firstCameraObject.get();
  // An empty camera handle and a camera without the component both give null here, so one check
  // covers both.
  GameCameraTilt* cameraTilt = camera ? camera->GetComponent<GameCameraTilt>() : nullptr;
  if (!cameraTilt)
    throw std::runtime_error(
        fmt::format("SceneState_CameraTilt on '{}': the first camera of the camera group has no GameCameraTilt", name()));
  GameCameraTiltUtils::SetTilt(*cameraTilt, tilt);
}

void SceneState_Location::DescribeFields(engine::FieldSet<SceneState_Location>& f) {
  f.Add("location", &SceneState_Location::location);
}

void SceneState_Location::OnLoadSceneState() { Singleton<LocationManager>(*this).currentLocation = location; }

void SceneState_PhysicsFrequency::DescribeFields(engine::FieldSet<SceneState_PhysicsFrequency>& f) {
  f.Add("physicsFrequency", &SceneState_PhysicsFrequency::physicsFrequency);
}

void SceneState_PhysicsFrequency::OnLoadSceneState() {
  Singleton<PhysicsManager>(*this).physicsUpdateUpdateFrequency = physicsFrequency;
}

// Instantiated here because the registration templates come from component_registration.h, while
// RegisterScenesFlowComponents, which calls them, includes the registry header.
template void engine::ComponentRegistry::Register<SceneState_CameraTilt>();
template void engine::ComponentRegistry::Register<SceneState_Location>();
template void engine::ComponentRegistry::Register<SceneState_PhysicsFrequency>();

}  // namespace kestrune
