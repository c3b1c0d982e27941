/*
 * Enters the systems that move, rotate and recolour the camera into the given registry, and their
 * components into the engine's.
 */
#include "presentation/camera_placement/camera_placement_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "presentation/camera_placement/apply_position_to_camera.h"
#include "presentation/camera_placement/camera_group_location.h"
#include "presentation/camera_placement/camera_rotation.h"
#include "presentation/camera_placement/camera_slot_movement.h"

namespace kestrune {

void RegisterCameraPlacementSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(ApplyPositionToCamera::Sys));
  // Writes the angle that SetCameraRotation::Sys reads, so it has to run first for a scene angle
  // to take effect in the same frame.
  registry.Register(KESTRUNE_SYSTEM(CameraRotationFromSceneAngle::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetCameraRotation::Sys));
  registry.Register(KESTRUNE_SYSTEM(CameraSlotMovementSystem));
  registry.Register(KESTRUNE_SYSTEM(CameraSlotSlowdownSystem));
  registry.Register(KESTRUNE_SYSTEM(CameraGroupLocation::Sys));
  // Enabling and disabling are handled by two separate systems, so both entries are needed to
  // cover a slot movement's lifetime.
  registry.Register(KESTRUNE_SYSTEM(CameraSlotMovementReactiveEnableSystem));
  registry.Register(KESTRUNE_SYSTEM(CameraSlotMovementReactiveDisableSystem));
}

// CameraRotationFromSceneAngle works only on objects that also have a SetCameraRotation, so a
// scene file using the first needs both registered.
void RegisterCameraPlacementComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<ApplyPositionToCamera>();
  ComponentRegistry::Register<CameraRotationFromSceneAngle>();
  ComponentRegistry::Register<SetCameraRotation>();
  ComponentRegistry::Register<CameraSlotMovement>();
  ComponentRegistry::Register<SlowDownOnCameraSlotChange>();
  ComponentRegistry::Register<CameraGroupLocation>();
}

}  // namespace kestrune
