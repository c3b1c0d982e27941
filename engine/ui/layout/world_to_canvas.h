#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/layout/rect_transform.h"

namespace kestrune::engine {

class Camera;
class Canvas;
class GameObject;

// Placing user-interface elements of a screen canvas over points of the world, as a speech
// bubble stands over its character.
struct WorldToCanvas {
  // The canvas an object stands in: its own or its nearest ancestor's; null outside any.
  static Canvas* CanvasOf(const GameObject& object);
  // Where a world point is seen through camera, in the units of a screen canvas (screen pixels
  // / scaleFactor, from the bottom-left). None when the camera has no view, the point lies
  // behind it, the canvas is not a screen canvas or its scale is not positive.
  static std::optional<glm::vec2> Point(const Camera& camera, const Canvas& canvas, const glm::vec3& world);
  // A part of a screen canvas given as fractions of its size (x 0..1, y 0..1), in canvas units.
  static RectTransform::Rect Part(const Canvas& canvas, glm::vec2 normalizedMin, glm::vec2 normalizedSize);
  // The pivot point at which the element's laid-out rectangle, put with its pivot there, lies
  // inside `bounds` as far as it fits: per axis it is moved inside, and one larger than the
  // bounds is centred on them.
  static glm::vec2 KeepInside(glm::vec2 pivotPoint, const RectTransform& element, const RectTransform::Rect& bounds);
  // Moves the element's anchoredPosition so that its pivot stands at a canvas point.
  static void PutPivotAt(RectTransform& element, glm::vec2 canvasPoint);
};

}  // namespace kestrune::engine
