/*
 * Moves a content rectangle in answer to drags, the wheel and its own velocity, with each write to
 * anchoredPosition going through SetContentPosition. The pointer handlers move the content at
 * once; LateUpdate measures velocity_ from that movement during a drag and spends it after
 * release. Range checks rest on GetBounds and CalculateOffset, which start from where the content
 * stands now, so callers pass a proposed move and not a position.
 */
#include "engine/ui/widgets/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/events/ui_raycaster.h"

namespace kestrune::engine {

namespace {
// How far content pulled `overStretch` past an end shows: less and less the further it is
// pulled, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
  // Without this a view of no size would divide by zero below.
  if (viewSize <= 0) return 0;
  // The shown part grows ever slower towards viewSize: in a view of 100, a pull of 100 gives (1 -
  // 1 / 1.55) * 100, about 35.5.
  const float shown = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
  return overStretch < 0 ? -shown : shown;
}

// A critically damped approach of `current` to `target` over about smoothTime seconds; speed is
// carried from call to call.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // smoothTime must not be 0, which is why elasticity's described range starts at 0.0001.
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  return target + (change + temp) * decay;
}
}  // namespace

void ScrollRect::DescribeFields(FieldSet<ScrollRect>& f) {
  f.Add("content", &ScrollRect::content)
      .Add("viewport", &ScrollRect::viewport)
      .Add("horizontal", &ScrollRect::horizontal)
      .Add("vertical", &ScrollRect::vertical)
      .Add("movementType", &ScrollRect::movementType)
      .Add("elasticity", &ScrollRect::elasticity, {0.0001, 100})
      .Add("inertia", &ScrollRect::inertia)
      .Add("decelerationRate", &ScrollRect::decelerationRate, {0, 1})
      .Add("scrollSensitivity", &ScrollRect::scrollSensitivity, {-1e4, 1e4});
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* view = viewport.get()) return view;
  return gameObject().GetComponent<RectTransform>();
}

// Fills b for the content's present position. Both rectangles are measured from the view's pivot,
// so they can be compared directly.
bool ScrollRect::GetBounds(Bounds& b) const {
  const RectTransform* view = viewRect();
  const RectTransform* c = content.get();
  if (!view || !c) return false;
  const RectTransform::Rect viewLocal = view->LocalRectInParent();
  const RectTransform::Rect contentRect = c->CanvasRect();
  b.viewMin = viewLocal.min;
  b.viewMax = viewLocal.min + viewLocal.size;
  b.contentMin = contentRect.min - view->PivotInCanvas();
  b.contentMax = b.contentMin + contentRect.size;
  // A content smaller than the view has one place: at its pivot's side of the view.
  for (int a = 0; a < 2; ++a) {
    // The content's range is widened to the view's size, so just one position gives a zero offset.
    // With a view of 100, content of 60 and pivot 0.5, each side grows by 20.
    const float extra = viewLocal.size[a] - contentRect.size[a];
    if (extra <= 0) continue;
    b.contentMin[a] -= extra * c->pivot[a];
    b.contentMax[a] += extra * (1 - c->pivot[a]);
  }
  return true;
}

// With a view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap at the low end and
// gives -20; a delta of -250 leaves the high end at 50 and gives 50. Locked axes stay 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  Bounds b;
  if (movementType == MovementType::Unrestricted || !GetBounds(b)) return offset;
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    const float min = b.contentMin[a] + delta[a];
    const float max = b.contentMax[a] + delta[a];
    if (min > b.viewMin[a])
      offset[a] = b.viewMin[a] - min;
    else if (max < b.viewMax[a])
      offset[a] = b.viewMax[a] - max;
  }
  return offset;
}

bool ScrollRect::PointerInCanvas(glm::vec2 screenPoint, glm::vec2& point) const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas && UIRaycaster::ScreenToCanvasPoint(*canvas, screenPoint, point);
}

// A locked axis takes its current value before the finite test, so a bad number there can't block
// a move on the other axis.
void ScrollRect::SetContentPosition(glm::vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  c->anchoredPosition = position;
}

float ScrollRect::horizontalNormalizedPosition() const {
  Bounds b;
  if (!GetBounds(b)) return 0;
  const float contentWidth = b.contentMax.x - b.contentMin.x;
  const float viewWidth = b.viewMax.x - b.viewMin.x;
  // No travel means nothing to divide by, so the answer is one end or the other.
  if (contentWidth <= viewWidth) return b.viewMin.x > b.contentMin.x ? 1.0f : 0.0f;
  return (b.viewMin.x - b.contentMin.x) / (contentWidth - viewWidth);
}

// The value isn't clamped, so 1.5 goes past the right end. With travel 200 and the view's left at
// 0, a value of 0.25 puts the content's left at -50.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  Bounds b;
  RectTransform* c = content.get();
  if (!GetBounds(b) || !std::isfinite(value)) return;
  const float travel = (b.contentMax.x - b.contentMin.x) - (b.viewMax.x - b.viewMin.x);
  if (travel <= 0) return;
  const float wantedMin = b.viewMin.x - value * travel;
  SetContentPosition(c->anchoredPosition + glm::vec2(wantedMin - b.contentMin.x, 0));
}

// PointerInCanvas writes pointerStart_, so it is tested last: a second pointer is turned away
// before it can overwrite the first one's start.
void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* c = content.get();
  // From where the press began, so the content keeps up with the finger past the drag threshold.
  // A second finger's drag would restart the first one's from where it pressed.
  if (dragging_ || !isActiveAndEnabled() || !c || !PointerInCanvas(eventData.pressPosition, pointerStart_)) return;
  dragPointerId_ = eventData.pointerId;
  contentStart_ = c->anchoredPosition;
  velocity_ = glm::vec2(0.0f);  // the finger catches the content
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* c = content.get();
  glm::vec2 pointer;
  if (!dragging_ || eventData.pointerId != dragPointerId_ || !c || !PointerInCanvas(eventData.position, pointer)) return;
  // Reckoned from the start of the drag, not from the last event, so the rubber shortening below
  // never accumulates.
  glm::vec2 position = contentStart_ + (pointer - pointerStart_);
  const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds b;
    // The result can be ignored: without bounds, offset is zero and b is not read.
    GetBounds(b);
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], b.viewMax[a] - b.viewMin[a]);
  }
  SetContentPosition(position);
}

// velocity_ is kept, so LateUpdate can carry the content on from the speed of the drag.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.pointerId == dragPointerId_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  RectTransform* c = content.get();
  if (!isActiveAndEnabled() || !c) return;
  glm::vec2 delta = eventData.scrollDelta;
  // A row turns with the usual up-down wheel too.
  if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {delta.y, 0};
  // The y sign is flipped: a wheel step of +1 at sensitivity 30 lowers anchoredPosition.y by 30.
  // Only a clamped view is corrected here; an elastic one may overshoot and is pulled back in
  // LateUpdate.
  glm::vec2 position = c->anchoredPosition + glm::vec2(delta.x, -delta.y) * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
  SetContentPosition(position);
  scrolledSinceLateUpdate_ = true;
}

void ScrollRect::LateUpdate() {
  // The flags shift before the content check, so a wheel turn expires even when there is no
  // content.
  scrolling_ = scrolledSinceLateUpdate_;
  scrolledSinceLateUpdate_ = false;
  RectTransform* c = content.get();
  if (!c) return;
  // Pending layout work goes first because the offset below is measured from the resulting
  // rectangles.
  LayoutRebuilder::RebuildDirty();
  const float dt = Clock::unscaledDeltaTime();
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!dragging_ && dt > 0 && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      if (!(a == 0 ? horizontal : vertical)) {
        velocity_[a] = 0;
      } else if (movementType == MovementType::Elastic && offset[a] != 0) {
        // The spring starts with the velocity left by the drag or glide, so the motion has no
        // jump; it works with inertia off too.
        position[a] = SmoothDamp(position[a], position[a] + offset[a], velocity_[a], elasticity, dt);
        if (std::fabs(velocity_[a]) < ScrollRect::kRestSpeed) velocity_[a] = 0;
      } else if (inertia) {
        // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 drops
        // to about 367 after half a second.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[a]) < ScrollRect::kRestSpeed) velocity_[a] = 0;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    // Also brings the content back when a resize alone put it out of range. Clearing the velocity
    // on that axis keeps it from pushing on against the end.
    if (movementType == MovementType::Clamped) {
      const glm::vec2 back = CalculateOffset(position - c->anchoredPosition);
      position += back;
      for (int a = 0; a < 2; ++a)
        if (back[a] != 0) velocity_[a] = 0;
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const glm::vec2 measured = (c->anchoredPosition - previousPosition_) / dt;
    // Blends towards the measured speed to smooth out uneven frames: a dt of 0.02 takes 20% of the
    // difference, and 0.1 or more takes it all.
    velocity_ += (measured - velocity_) * std::min(dt * 10, 1.0f);
  }
  if (!std::isfinite(velocity_.x) || !std::isfinite(velocity_.y)) velocity_ = glm::vec2(0.0f);
  // Recorded after this method's own moves, so the next measurement covers only what happens in
  // between.
  previousPosition_ = c->anchoredPosition;
}

// Clearing dragging_ makes OnDrag ignore the rest of an interrupted press and lets a later drag
// begin.
void ScrollRect::OnDisable() {
  dragging_ = scrolling_ = scrolledSinceLateUpdate_ = false;
  velocity_ = glm::vec2(0.0f);
}

template void ComponentRegistry::Register<ScrollRect>();

}  // namespace kestrune::engine
