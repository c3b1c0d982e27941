#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/input/input_device.h"

namespace kestrune::engine {

// Lets a desktop try several fingers at once. While the modifier key is held the mouse stands
// for fingers: pressing the button puts a finger down that follows the mouse, releasing it
// leaves that finger pinned where it is, and the next press adds another. Letting go of the
// modifier lifts them all (each listed once more as Ended). Finger ids count from 0 again
// once no finger is left.
class MouseFingers {
 public:
  // One frame of the mouse: the modifier, the position (screen pixels) and the primary button.
  void Update(bool modifierHeld, glm::vec2 mouse, bool buttonHeld);
  // Whether the mouse stands for fingers in this frame.
  bool active() const { return modifierHeld_ || !touches_.empty(); }
  std::span<const Touch> touches() const { return touches_; }

 private:
  std::vector<Touch> touches_;
  int liveId_ = -1;  // the finger under the held button, -1 for none
  int nextId_ = 0;
  bool modifierHeld_ = false;
  bool lastButton_ = false;
};

}  // namespace kestrune::engine
