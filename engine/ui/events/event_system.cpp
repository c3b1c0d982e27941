/*
 * Turns touches, or the mouse while there are none, into enter, exit, down, up, click, drag and
 * scroll calls on interface elements. Update hands each reported pointer to Process, then lets go
 * of the pointers the device stopped reporting. Process hit-tests once, and that one hit serves
 * the press, scroll, release and enter and exit steps. Between frames the state lives in tracked_,
 * one entry per pointer id, and in mouseWasDown_, which tells a new mouse press from a held
 * button.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/input/input_device.h"
#include "engine/platform/device.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace kestrune::engine {

namespace {
// Deeper than any real interface; the enter and exit walks stop there.
constexpr int kMaxDepth = 64;
// Phones reach about 800 dpi; a report far past that is not a screen's.
constexpr float kMaxDpi = 10000;

// An object counts as its own ancestor here, so moving between a parent and its child finds the
// parent as the shared element.
bool IsSelfOrAncestor(const GameObject* candidate, const GameObject* of) {
  int depth = 0;
  for (const GameObject* o = of; o && depth <= kMaxDepth; o = o->parent(), ++depth)
    if (o == candidate) return true;
  return false;
}
}  // namespace

void EventSystem::DescribeFields(FieldSet<EventSystem>& f) {
  f.Add("pixelDragThreshold", &EventSystem::pixelDragThreshold, {0, 10000});
}

float EventSystem::DragThresholdPixels() const {
  const float dpi = Device::info().dpi;
  // A dpi past any screen's is a broken report; the pixels as authored serve better than a
  // threshold no finger can cross.
  if (!std::isfinite(dpi) || dpi <= 0 || dpi > kMaxDpi) return pixelDragThreshold;
  // Scaling by dpi keeps the finger's physical travel the same: at twice kReferenceDpi the
  // threshold is twice as many pixels.
  return pixelDragThreshold * dpi / kReferenceDpi;
}

void EventSystem::Update() {
  // Comes before the hit tests, so that they meet this frame's rectangles and not stale ones.
  LayoutRebuilder::RebuildDirty();
  for (Tracked& t : tracked_) t.seen = false;
  InputDevice& device = Input::device();
  const std::span<const Touch> touches = device.touches();
  if (!touches.empty()) {
    for (const Touch& touch : touches) {
      const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      Process(touch.fingerId, touch.position, touch.phase == TouchPhase::Began, ended, true);
    }
  } else if (device.mousePresent()) {
    const bool down = device.GetMouseButton(0);
    // The device gives only the button's state, so press and release are the changes against the
    // last frame. The mouse still hovers after a release, hence no leaving.
    Process(PointerEventData::kMousePointerId, device.mousePosition(), down && !mouseWasDown_, !down && mouseWasDown_,
            false, device.mouseScrollDelta());
    mouseWasDown_ = down;
  }
  // A pointer the device no longer reports (a finger gone without an end, the mouse while
  // fingers are down) is released where it was.
  for (Tracked& t : tracked_) {
    if (t.seen) continue;
    GameObject* over = t.data.pointerEnter.get();
    if (t.data.pointerPress || t.data.dragging) Release(t.data, over);
    EnterAndExit(t.data, nullptr);
    // If the button is still held when the mouse is reported again, that counts as a new press.
    if (t.data.pointerId == PointerEventData::kMousePointerId) mouseWasDown_ = false;
  }
  std::erase_if(tracked_, [](const Tracked& t) { return !t.seen; });
}

void EventSystem::OnDisable() {
  tracked_.clear();
  mouseWasDown_ = false;
}

void EventSystem::Process(int pointerId, glm::vec2 position, bool pressed, bool released, bool leavesOnRelease,
                          glm::vec2 scroll) {
  auto found = std::find_if(tracked_.begin(), tracked_.end(),
                            [pointerId](const Tracked& t) { return t.data.pointerId == pointerId; });
  if (found == tracked_.end()) {
    tracked_.push_back({});
    found = tracked_.end() - 1;
    found->data.pointerId = pointerId;
  }
  const std::size_t index = static_cast<std::size_t>(found - tracked_.begin());
  // Handlers run below; the copy keeps the pointer's state while they do.
  PointerEventData p = found->data;
  // A press starts from rest: the way from the pointer's earlier position is no part of a drag.
  p.delta = pressed ? glm::vec2(0.0f) : position - p.position;
  p.position = position;
  GameObject* over = TopHit(position);
  if (pressed) {
    p.eligibleForClick = true;
    p.pressPosition = position;
    EnterAndExit(p, over);  // a touch arrives where it goes down
    Press(p, over);
  }
  // Runs before the release, so movement reported together with the lift can still turn the press
  // into a drag and cancel the click.
  Drag(p);
  if (over && (scroll.x != 0 || scroll.y != 0)) {
    p.scrollDelta = scroll;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(*over, [&](IScrollHandler& h) { h.OnScroll(p); });
    p.scrollDelta = glm::vec2(0.0f);
  }
  // In the frame of a mouse release enter and exit are not updated; the next Update does that.
  if (released) {
    Release(p, over);
    if (leavesOnRelease) EnterAndExit(p, nullptr);  // a lifted finger is over nothing
  } else {
    EnterAndExit(p, over);
  }
  // A finger that ended is forgotten; the mouse stays.
  tracked_[index].data = p;
  // A touch that ended is left unseen, so Update erases it in the same frame; its press and hover
  // are already cleared, so nothing is sent twice.
  tracked_[index].seen = !(released && leavesOnRelease);
}

GameObject* EventSystem::TopHit(glm::vec2 position) {
  hits_.clear();
  UIRaycaster::RaycastAll(position, hits_);
  GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
  hits_.clear();
  return top;
}

void EventSystem::Drag(PointerEventData& p) const {
  GameObject* target = p.pointerDrag.get();
  if (!target) return;
  const glm::vec2 moved = p.position - p.pressPosition;
  const float threshold = DragThresholdPixels();
  // Squared lengths spare the root: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
  // starts the drag. With a threshold of 0 the press itself does.
  if (!p.dragging && p.eligibleForClick && moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
    // The press turns into a drag: it is let go without a click.
    if (GameObject* press = p.pointerPress.get())
      ExecuteEvents::Execute<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // With the press cleared, the later Release sends neither a second up nor a click.
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(*target, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
  }
  // The movement that starts a drag is also its first OnDrag. The target is read again because
  // OnBeginDrag was handed p and may have changed it.
  if (p.dragging && (p.delta.x != 0 || p.delta.y != 0))
    if (GameObject* still = p.pointerDrag.get())
      ExecuteEvents::Execute<IDragHandler>(*still, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Press(PointerEventData& p, GameObject* over) {
  p.dragging = false;
  p.pointerDrag = over ? ExecuteEvents::GetEventHandler<IDragHandler>(*over) : nullptr;
  p.rawPointerPress = over;
  GameObject* press = nullptr;
  if (over) {
    press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(*over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An element that handles clicks but not downs becomes the press target here; otherwise
    // Release would have nothing to match its click against.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(*over);
  }
  p.pointerPress = press;
}

void EventSystem::Release(PointerEventData& p, GameObject* over) {
  // A drag ends before the up and click calls, and only a drag that really began hears an end; a
  // target that was merely pressed does not.
  if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.dragging = false;
  p.pointerDrag = nullptr;
  GameObject* press = p.pointerPress.get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  GameObject* clickHandler = over ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(*over) : nullptr;
  // Handlers are compared, not the objects hit, so the pointer may move between parts of one
  // button and still click. The up call above goes out wherever the pointer is.
  if (press && press == clickHandler && p.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(*press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  p.eligibleForClick = false;
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
}

void EventSystem::EnterAndExit(PointerEventData& p, GameObject* over) {
  GameObject* old = p.pointerEnter.get();
  if (old == over) return;
  // The nearest element both hierarchies share keeps the pointer: it hears neither.
  GameObject* common = nullptr;
  int depth = 0;
  // Climbs from the new element to the first one that also holds the old. Going from a label in
  // button A to button B, both in one panel, the panel is shared: the label and A hear exit, B
  // hears enter. With nothing under the pointer there is no shared element, and the exits run up
  // towards the root.
  for (GameObject* o = over; o && depth <= kMaxDepth; o = o->parent(), ++depth)
    if (IsSelfOrAncestor(o, old)) {
      common = o;
      break;
    }
  depth = 0;
  for (GameObject* o = old; o && o != common && depth <= kMaxDepth; o = o->parent(), ++depth)
    ExecuteEvents::Execute<IPointerExitHandler>(*o, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
  // Changed between the two walks, so exit handlers still see the old element in pointerEnter and
  // enter handlers see the new one.
  p.pointerEnter = over;
  depth = 0;
  for (GameObject* o = over; o && o != common && depth <= kMaxDepth; o = o->parent(), ++depth)
    ExecuteEvents::Execute<IPointerEnterHandler>(*o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

template void ComponentRegistry::Register<EventSystem>();

}  // namespace kestrune::engine
