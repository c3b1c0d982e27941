#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/color.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/ui/events/pointer_handlers.h"

namespace kestrune::engine {

class Graphic;

// Makes its object's RectTransform catch pointer hits (an image, a text, a button's face).
class RaycastTarget : public Component {
  KESTRUNE_COMPONENT(RaycastTarget, Component)

 public:
  static void DescribeFields(FieldSet<RaycastTarget>& f);
  bool raycastTarget = true;
  // Asked for a point (in canvas units) inside the rectangle: whether it counts as a hit.
  virtual bool IsRaycastLocationValid(glm::vec2 /*canvasPoint*/) const { return true; }
};

// The tints of a Selectable's target graphic, straight alpha.
struct ColorBlock {
  static void DescribeFields(FieldSet<ColorBlock>& f);
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control the pointer can operate (a button, a toggle); while not interactable it lets the
// pointer through to the game. It follows the pointer's enter, exit, down and up to tint its
// targetGraphic: pressed while a press that began on it is over it, disabled while it is not
// interactable, else normal.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
  KESTRUNE_COMPONENT(Selectable, Component)

 public:
  ~Selectable() override;
  static void DescribeFields(FieldSet<Selectable>& f);
  bool interactable = true;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool IsPressed() const { return isPointerDown_ && isPointerInside_; }
  // The tint for the current state.
  const Color& currentTint() const;

  void OnPointerEnter(PointerEventData&) override { isPointerInside_ = true; }
  void OnPointerExit(PointerEventData&) override { isPointerInside_ = false; }
  void OnPointerDown(PointerEventData&) override { isPointerDown_ = true; }
  void OnPointerUp(PointerEventData&) override { isPointerDown_ = false; }

  // Brings the graphics of every enabled selectable up to its state; the canvas drawing calls it
  // before it collects the vertices of a frame.
  static void RefreshAllGraphics();

 protected:
  virtual void RefreshGraphics();
  void OnEngineEnabledChanged(bool enabled) override;

 private:
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  int listIndex_ = -1;
};

}  // namespace kestrune::engine
