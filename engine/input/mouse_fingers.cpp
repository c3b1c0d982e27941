/*
 * Builds the frame's touch list from one mouse sample per call, ageing the phases of the last call
 * before a press or move is applied.
 */
#include "engine/input/mouse_fingers.h"

#include <algorithm>

namespace kestrune::engine {

void MouseFingers::Update(bool modifierHeld, glm::vec2 mouse, bool buttonHeld) {
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  const bool pressEdge = buttonHeld && !lastButton_;
  // Stored before the early return below, so a button already down when the modifier is pressed
  // gives no edge and puts no finger down.
  lastButton_ = buttonHeld;
  modifierHeld_ = modifierHeld;
  if (!modifierHeld) {
    for (Touch& t : touches_) t.phase = TouchPhase::Ended;
    liveId_ = -1;
    return;
  }
  if (touches_.empty()) nextId_ = 0;
  if (!buttonHeld) liveId_ = -1;
  if (pressEdge) {
    liveId_ = nextId_++;
    touches_.push_back({liveId_, mouse, TouchPhase::Began});
    return;
  }
  for (Touch& t : touches_)
    if (t.fingerId == liveId_ && t.position != mouse) {
      t.position = mouse;
      t.phase = TouchPhase::Moved;
    }
}

}  // namespace kestrune::engine
