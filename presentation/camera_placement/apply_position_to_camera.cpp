/*
 * Moves the referenced camera to its source object at each update, choosing between the object's
 * 2D position and its transform.
 */
#include "presentation/camera_placement/apply_position_to_camera.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

void ApplyPositionToCamera::Sys::OnUpdate() {
  ForEach<ApplyPositionToCamera, CameraReferenceObject>(
      [](ApplyPositionToCamera& source, CameraReferenceObject& reference) {
        // The camera is required even if the source has not moved, because the position is written
        // without comparing.
        engine::GameObject& camera = RequireObject(reference.targetCamera, source.gameObject(), "targetCamera");
        // Position2D takes precedence and puts the camera at z 0; the transform branch passes the
        // object's own z through.
        if (const auto* position = source.GetComponent<Position2D>())
          camera.transform().SetPosition({position->position.x, position->position.y, 0});
        else
          camera.transform().SetPosition(source.transform().position());
      });
}

template void engine::ComponentRegistry::Register<ApplyPositionToCamera>();
template void SystemRegistry::Register<ApplyPositionToCamera::Sys>(std::string_view);

}  // namespace kestrune
