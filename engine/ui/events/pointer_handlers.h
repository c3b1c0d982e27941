#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/ui/events/execute_events.h"

namespace kestrune::engine {

// One pointer (a finger, or the mouse) as the event system follows it from frame to frame.
struct PointerEventData {
  int pointerId = 0;  // the finger's id; kMousePointerId for the mouse
  static constexpr int kMousePointerId = -1;
  glm::vec2 position{0.0f};       // screen pixels from the bottom-left
  glm::vec2 pressPosition{0.0f};  // where the current press began
  // A press is going on that may still end in a click: set when the pointer goes down, cleared
  // when it goes up. A control entered while it is set was entered by a sliding press.
  bool eligibleForClick = false;
  Handle<GameObject> pointerEnter;     // the element under the pointer
  Handle<GameObject> pointerPress;     // the element that took the press
  Handle<GameObject> rawPointerPress;  // the element under the pointer at the press
  glm::vec2 delta{0.0f};               // screen pixels moved since the last frame
  // A drag: the press moved past the event system's threshold. It goes to pointerDrag, the
  // nearest element at the press that handles drags; a click no longer follows.
  bool dragging = false;
  Handle<GameObject> pointerDrag;
  glm::vec2 scrollDelta{0.0f};  // the mouse wheel's steps of this frame
};

// The notifications the event system sends to the components of the elements it hits. Enter
// and exit go to every element of the hierarchy the pointer enters or leaves; down goes to the
// nearest element (the hit one or a parent) with a handler, and that element is the press; up
// goes to the press; click goes to the press when the pointer is released over it.
class IPointerEnterHandler : public IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Drags go to the pointer's drag element: begin once the press moved past the threshold, drag
// each frame the pointer moves meanwhile, end when it is released (or lost).
class IBeginDragHandler : public IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// The mouse wheel over an element: to the nearest element (the hit one or a parent) with a handler.
class IScrollHandler : public IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace kestrune::engine
