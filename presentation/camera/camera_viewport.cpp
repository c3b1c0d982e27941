/*
 * Works out which part of the ground plane the cameras show. For each camera, the rays through
 * viewport corners (0, 0) and (1, 1) are met with the plane, and one rectangle in the viewport
 * object's frame grows around the hits. It is stored only after the whole list has passed. The
 * work is done on enabling and again at each system update, so it follows moving cameras.
 */
#include "presentation/camera/camera_viewport.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "geometry/math/rect_utils.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

namespace {
bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void CameraViewport::DescribeFields(engine::FieldSet<CameraViewport>& f) {
  f.Add("cameras", &CameraViewport::cameras);
}

bool Plane::Raycast(const engine::Ray& ray, float& enter) const {
  const float along = glm::dot(ray.direction, normal);
  // Solves dot(origin + enter x direction, normal) + distance = 0 for enter. With plane2D, origin
  // (0, 0, -10) and direction (0, 0, 1), along is -1 and from is -10, so enter is 10. A near-zero
  // along is caught before the division, which would otherwise give a huge or infinite distance.
  const float from = -glm::dot(ray.origin, normal) - distance;
  if (std::abs(along) < 1e-12f) {
    enter = 0;
    return false;
  }
  enter = from / along;
  return enter > 0;
}

glm::vec2 CameraViewportUtils::ViewportPointIntersectionWithPlane(const engine::Camera& camera,
                                                                  glm::vec2 viewportPoint,
                                                                  const Plane& plane) {
  const engine::Ray ray = camera.ViewportPointToRay(viewportPoint);
  float enter = 0;
  plane.Raycast(ray, enter);  // a miss still gives the distance it reports
  // For a parallel ray enter is 0, so the result is the x and y of the ray's origin.
  const glm::vec3 p = ray.GetPoint(enter);
  return {p.x, p.y};
}

void CameraViewportUtils::UpdateViewRect(CameraViewport& viewport) {
  const engine::Transform& t = viewport.transform();
  RotatedRect rect;
  rect.origin = {t.position().x, t.position().y};
  rect.rotation = t.eulerAngles().z;
  bool first = true;
  for (const auto& handle : viewport.cameras) {
    const engine::Camera* camera = handle.get();
    // An empty handle is passed over, but a camera that can't view ends the whole update: leaving
    // it out would store an area too small for the list.
    if (!camera) continue;
    if (!camera->CanView()) return;
    const glm::vec2 p0 = ViewportPointIntersectionWithPlane(*camera, {0, 0}, plane2D);
    const glm::vec2 p1 = ViewportPointIntersectionWithPlane(*camera, {1, 1}, plane2D);
    if (!Finite(p0) || !Finite(p1)) return;
    if (first) {
      // The first hit seeds a rectangle of size 0, so the area starts at a real hit and not at the
      // frame's origin. The seed must be converted to local coordinates here, whereas
      // EncapsulatePoint is given the world points.
      const glm::vec4 local = rect.transformInverse() * glm::vec4(p0, 0, 1);
      rect.rectangle = Rectangle(local.x, local.y, 0, 0);
      first = false;
    } else {
      RectUtils::EncapsulatePoint(rect, p0);
    }
    RectUtils::EncapsulatePoint(rect, p1);
  }
  viewport.viewRect = rect;
}

void CameraViewport::Sys::OnUpdateInstance(CameraViewport& viewport) {
  CameraViewportUtils::UpdateViewRect(viewport);
}

void CameraViewport::ReactiveSys::OnEnable(CameraViewport& viewport) {
  CameraViewportUtils::UpdateViewRect(viewport);
}

void CameraViewportCameraManagerSystem_Reactive::OnEnable(CameraViewport& viewport) {
  // Replaces the whole list, authored cameras included; without a manager on the object the list
  // stays. The rectangle is not recomputed here but by the viewport's other systems.
  if (auto* manager = viewport.GetComponent<GameCameraManager>()) viewport.cameras = {manager->cam};
}

template void engine::ComponentRegistry::Register<CameraViewport>();
template void SystemRegistry::Register<CameraViewport::Sys>(std::string_view);
template void SystemRegistry::Register<CameraViewportCameraManagerSystem_Reactive>(std::string_view);
template void SystemRegistry::Register<CameraViewport::ReactiveSys>(std::string_view);

}  // namespace kestrune
