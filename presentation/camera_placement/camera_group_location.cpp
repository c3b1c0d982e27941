/*
 * Recolours a group's camera backgrounds when the scene's location changes, using the location
 * stored on CameraGroupLocation to detect the change.
 */
#include "presentation/camera_placement/camera_group_location.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_group.h"

namespace kestrune {

void CameraGroupLocation::Sys::OnUpdate() {
  // Without active instances the LocationManager is not required.
  if (DataUtils::GetAllActiveObjectsOfType<CameraGroupLocation>().Count() == 0) return;
  const LocationManager* manager = FirstInstance<LocationManager>::Object();
  if (!manager) throw std::runtime_error("CameraGroupLocation needs a LocationManager in the scene");
  const Location current = manager->currentLocation;
  ForEach<CameraGroupLocation, CameraGroup>([current](CameraGroupLocation& looks, CameraGroup& group) {
    // The stored value starts as Undefined, so while the manager also reports Undefined the
    // cameras keep their own backgrounds.
    if (looks.location == current) return;
    // Stored once per change, so a camera joining the group afterwards is coloured at the next
    // change.
    looks.location = current;
    const engine::Color colour = current == Location::Inside ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    for (const auto& manager : group.cameraManagers)
      if (const GameCameraManager* m = manager.get())
        if (engine::Camera* camera = m->cam.get()) camera->backgroundColor = colour;
  });
}

template void engine::ComponentRegistry::Register<CameraGroupLocation>();
template void SystemRegistry::Register<CameraGroupLocation::Sys>(std::string_view);

}  // namespace kestrune
