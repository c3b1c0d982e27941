#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/loop/behaviour.h"
#include "engine/platform/enum_names.h"
#include "engine/ui/events/pointer_handlers.h"
#include "engine/ui/layout/rect_transform.h"

namespace kestrune::engine {

// What keeps a scroll view's content within reach of its viewport.
enum class MovementType {
  Unrestricted,  // the content may go anywhere
  Elastic,       // it may be pulled past an end and springs back when let go
  Clamped,       // it stops at the ends
};

// A scroll view: a `content` rectangle moved inside a `viewport` (its own rectangle when none)
// by dragging and by the mouse wheel. A drag follows the one pointer that began it, by id, from
// its press to its release; other fingers on the view meanwhile are ignored. While dragged the
// content follows the pointer in canvas units and its velocity is measured; let go, it keeps
// moving by its velocity each frame, in unscaled time, slowing by decelerationRate per second
// when `inertia` is on, and an elastic view pulls it back into range over about `elasticity`
// seconds. The content moves in the late update, after the frame's systems, so a system may set
// the velocity and see it applied in the same frame. Positions are the content's
// anchoredPosition; the range is where the content covers the viewport (a content smaller than
// the view stands at its pivot's side).
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  KESTRUNE_COMPONENT(ScrollRect, Behaviour)

 public:
  static void DescribeFields(FieldSet<ScrollRect>& f);
  // Below this speed (canvas units per second) a gliding content stops.
  static constexpr float kRestSpeed = 1;

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back, about
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second
  float scrollSensitivity = 30;     // canvas units per wheel step

  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
  // 0 with the content's left end at the viewport's left, 1 with its right end at the right.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  bool isDragging() const { return dragging_; }
  // The wheel turned in this frame or the one before (the frame's systems may run before the
  // event system delivers the wheel).
  bool isScrolling() const { return scrolling_ || scrolledSinceLateUpdate_; }

  // The viewport's rectangle: the viewport's, else the scroll view's own; null when neither.
  RectTransform* viewRect() const;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    glm::vec2 viewMin{0.0f}, viewMax{0.0f}, contentMin{0.0f}, contentMax{0.0f};
  };
  // Viewport and content in the viewport's local space; false without both.
  bool GetBounds(Bounds& bounds) const;
  // How far the content must move to be back in range after it moved by delta.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  // A screen point in canvas units; false outside any canvas that sees it.
  bool PointerInCanvas(glm::vec2 screenPoint, glm::vec2& point) const;
  void SetContentPosition(glm::vec2 position);

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  int dragPointerId_ = 0;  // the pointer the drag follows, while dragging_
  bool scrolling_ = false;
  bool scrolledSinceLateUpdate_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previousPosition_{0.0f};
};

template <>
struct EnumNames<MovementType> {
  static constexpr std::array<std::pair<std::string_view, MovementType>, 3> values{
      {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}}};
};

}  // namespace kestrune::engine
