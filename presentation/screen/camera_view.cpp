/*
 * Reads the view size from the first camera group's viewport, telling a missing group from a
 * missing viewport in its errors.
 */
#include "presentation/screen/camera_view.h"

#include <stdexcept>
#include <string>

#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_viewport.h"

namespace kestrune {

glm::vec2 CameraViewUtils::ViewSize(const char* neededBy) {
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  if (!group) throw std::runtime_error(std::string(neededBy) + " needs a camera group in the scene");
  const CameraViewport* viewport = group->viewport.get();
  if (!viewport) throw std::runtime_error(std::string(neededBy) + ": the camera group has no viewport yet");
  // A rotated view rectangle counts with its enclosing box, which can be larger than the rectangle
  // itself.
  const Rectangle bounds = viewport->viewRect.boundsRect();
  return {bounds.width, bounds.height};
}

}  // namespace kestrune
