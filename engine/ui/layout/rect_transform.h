#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"

namespace kestrune::engine {

// The rectangle of a user-interface element inside its parent's rectangle (or its canvas's).
// Anchors are fractions of the parent rectangle; the element's size is the anchored span plus
// sizeDelta, and its pivot sits at the pivot's point between the anchors, moved by
// anchoredPosition. The rectangle is laid out without the objects' scale and rotation; drawing
// and hit testing add them afterwards (UIPlacement).
class RectTransform : public Component {
  KESTRUNE_COMPONENT(RectTransform, Component)

 public:
  static void DescribeFields(FieldSet<RectTransform>& f);

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};

  struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    // Minimum-inclusive, maximum-exclusive.
    bool Contains(glm::vec2 p) const {
      return p.x >= min.x && p.x < min.x + size.x && p.y >= min.y && p.y < min.y + size.y;
    }
  };
  // The local rectangle, relative to the pivot, inside a parent of the given size.
  Rect LocalRect(glm::vec2 parentSize) const;
  // The pivot's place inside a parent rectangle.
  glm::vec2 PivotIn(const Rect& parent) const;
  // The local rectangle inside the parent it has: the parent's rectangle transform, or the
  // canvas it stands in (an overlay canvas is the screen in canvas units); no parent rectangle
  // counts as size 0.
  Rect LocalRectInParent() const;
  // The size of an object's rectangle: an overlay canvas's screen in canvas units, a world-space
  // canvas's sizeDelta, else its RectTransform's in its parent; 0 without a RectTransform.
  static glm::vec2 SizeOf(const GameObject& object);
  // The size of the rectangle an object stands in: its parent's (SizeOf), 0 without a parent.
  static glm::vec2 SizeOfParent(const GameObject& object);
  // The laid-out rectangle in the units of the canvas it stands in (bottom-left corner and
  // size), before any scale or rotation; an element outside any canvas stands in a parent of
  // size 0.
  Rect CanvasRect() const;
  // The pivot's place in canvas units: the origin of the element's local space.
  glm::vec2 PivotInCanvas() const;
};

}  // namespace kestrune::engine
