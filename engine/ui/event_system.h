#pragma once

#include <vector>

#include "engine/loop/behaviour.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_raycaster.h"

namespace kestrune::engine {

// Delivers the pointers of the input device to the user interface, once per frame: every touch,
// or the mouse while there is none. Each pointer is hit-tested against the canvases (the topmost
// element wins) and the elements hear enter and exit as it moves, down when it goes down, up
// and, when released over the element that took the press, click. A touch that ends also leaves
// what it was over. One EventSystem belongs in a scene.
class EventSystem : public Behaviour {
  KESTRUNE_COMPONENT(EventSystem, Behaviour)

 public:
  void Update() override;
  void OnDisable() override;

 private:
  struct Tracked {
    PointerEventData data;
    bool seen = false;  // reported by the device this frame
  };
  void Process(int pointerId, glm::vec2 position, bool pressed, bool released, bool leavesOnRelease);
  GameObject* TopHit(glm::vec2 position);
  static void Press(PointerEventData& p, GameObject* over);
  static void Release(PointerEventData& p, GameObject* over);
  static void EnterAndExit(PointerEventData& p, GameObject* over);

  std::vector<Tracked> tracked_;
  std::vector<UIRaycastResult> hits_;
  bool mouseWasDown_ = false;
};

}  // namespace kestrune::engine
