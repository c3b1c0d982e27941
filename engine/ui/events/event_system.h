#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/loop/behaviour.h"
#include "engine/ui/events/pointer_handlers.h"
#include "engine/ui/events/ui_raycaster.h"

namespace kestrune::engine {

// Delivers the pointers of the input device to the user interface, once per frame: every touch,
// or the mouse while there is none. Each pointer is hit-tested against the canvases (the topmost
// element wins) and the elements hear enter and exit as it moves, down when it goes down, up
// and, when released over the element that took the press, click. A press that moves
// DragThresholdPixels() or more becomes a drag of the nearest drag handler at the press (begin,
// drag, end), and then ends without a click, so a tap on a button in a scroll view still clicks
// while a swipe across it scrolls. The mouse wheel goes to the nearest scroll handler under the
// mouse. A touch that ends also leaves what it was over. Dirty layouts are rebuilt before the
// hit tests. One EventSystem belongs in a scene.
class EventSystem : public Behaviour {
  KESTRUNE_COMPONENT(EventSystem, Behaviour)

 public:
  static void DescribeFields(FieldSet<EventSystem>& f);
  // The dpi at which pixelDragThreshold is a length in screen pixels as it stands: a desktop's.
  static constexpr float kReferenceDpi = 96;
  // Screen pixels at kReferenceDpi (10 is about 2.6 mm). A finger wobbles by the same length on
  // every screen, so on a device that reports its dpi the threshold keeps that physical length.
  float pixelDragThreshold = 10;

  // How far, in this device's screen pixels, a press moves before it becomes a drag: the
  // threshold scaled by the device's dpi, or pixelDragThreshold itself where the dpi is unknown.
  float DragThresholdPixels() const;

  void Update() override;
  void OnDisable() override;

 private:
  struct Tracked {
    PointerEventData data;
    bool seen = false;  // reported by the device this frame
  };
  void Process(int pointerId, glm::vec2 position, bool pressed, bool released, bool leavesOnRelease,
               glm::vec2 scroll = glm::vec2(0.0f));
  void Drag(PointerEventData& p) const;
  GameObject* TopHit(glm::vec2 position);
  static void Press(PointerEventData& p, GameObject* over);
  static void Release(PointerEventData& p, GameObject* over);
  static void EnterAndExit(PointerEventData& p, GameObject* over);

  std::vector<Tracked> tracked_;
  std::vector<UIRaycastResult> hits_;
  bool mouseWasDown_ = false;
};

}  // namespace kestrune::engine
