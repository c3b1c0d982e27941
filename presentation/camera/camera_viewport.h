#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/objects/handle.h"
#include "engine/render/camera.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "geometry/math/rotated_rect.h"

namespace kestrune {

// The visible world area of one or more cameras: a rectangle in the frame of this object's
// position and z rotation that encloses where each camera's bottom-left and top-right view
// rays meet the ground plane z = 0.
class CameraViewport : public AutoSystemData<CameraViewport> {
  KESTRUNE_COMPONENT(CameraViewport, AutoSystemData<CameraViewport>)

 public:
  static void DescribeFields(engine::FieldSet<CameraViewport>& f);

  std::vector<engine::Handle<engine::Camera>> cameras;
  RotatedRect viewRect;

  struct Sys : SimpleSystem<CameraViewport> {
    void OnUpdateInstance(CameraViewport& viewport) override;
  };
  struct ReactiveSys : ReactiveEnableSystem<CameraViewport> {
    void OnEnable(CameraViewport& viewport) override;
  };
};

// A plane {normal, distance}: the points p with dot(normal, p) + distance = 0.
struct Plane {
  glm::vec3 normal{0, 0, -1};
  float distance = 0;
  // The distance along the ray to the plane; false (and 0) for a ray parallel to it, false
  // with a negative distance for one pointing away.
  bool Raycast(const engine::Ray& ray, float& enter) const;
};

struct CameraViewportUtils {
  static inline const Plane plane2D{{0, 0, -1}, 0};

  // Recomputes viewRect from the viewport's cameras. A camera that can't give a view (a target
  // of size 0, an orthographic size of 0 or less) leaves the last good rectangle in place.
  static void UpdateViewRect(CameraViewport& viewport);
  static glm::vec2 ViewportPointIntersectionWithPlane(const engine::Camera& camera, glm::vec2 viewportPoint,
                                                      const Plane& plane);
};

// When a viewport on a game camera is enabled, that camera becomes its only camera.
class CameraViewportCameraManagerSystem_Reactive : public ReactiveEnableSystem<CameraViewport> {
 public:
  void OnEnable(CameraViewport& viewport) override;
};

}  // namespace kestrune
