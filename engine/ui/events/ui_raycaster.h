#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace kestrune::engine {

class Canvas;
class GameObject;
class Selectable;

// One element under a screen point; the pointers are valid during the call that filled them.
struct UIRaycastResult {
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;
};

// Which user-interface elements lie at a screen point (pixels from the bottom-left).
namespace UIRaycaster {
// Appends every active element with an enabled RaycastTarget whose rectangle holds the point
// (as drawn: placed by its own and its parents' scale and rotation; a flattened one holds none),
// the one drawn on top first: canvases by descending sortingOrder, within a canvas later
// siblings and children before what they cover. A world-space canvas without a camera, or
// whose camera can't view, is skipped.
void RaycastAll(glm::vec2 screenPoint, std::vector<UIRaycastResult>& results);
// A screen point in the canvas's units; false when the canvas sees nothing (a world-space
// canvas without a camera that can view).
bool ScreenToCanvasPoint(const Canvas& canvas, glm::vec2 screenPoint, glm::vec2& canvasPoint);
// The nearest Selectable on the object or its parents, or null.
Selectable* FindSelectable(GameObject& object);
}  // namespace UIRaycaster

}  // namespace kestrune::engine
