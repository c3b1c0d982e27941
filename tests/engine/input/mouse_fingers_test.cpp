#include "engine/input/mouse_fingers.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace kestrune::engine {
namespace {

std::string Fingers(const MouseFingers& f) {
  std::string out;
  for (const Touch& t : f.touches())
    out += fmt::format("{}{}:{}@{}", out.empty() ? "" : " ", t.fingerId, EnumName(t.phase), t.position.x);
  return out;
}

TEST(MouseFingers, ModifierTurnsClicksIntoPinnedFingersUntilItIsLetGo) {
  struct Step {
    bool modifier;
    float x;
    bool button;
    const char* fingers;
    bool active;
  };
  const Step steps[] = {
      {false, 1, true, "", false},                                 // a plain click is the mouse
      {true, 1, false, "", true},                                  // the modifier alone: no finger yet
      {true, 2, true, "0:Began@2", true},                          // a press puts one down
      {true, 3, true, "0:Moved@3", true},                          // it follows the mouse
      {true, 4, false, "0:Stationary@3", true},                    // released: pinned where it was
      {true, 5, true, "0:Stationary@3 1:Began@5", true},           // the next press adds a finger
      {true, 5, true, "0:Stationary@3 1:Stationary@5", true},
      {false, 6, false, "0:Ended@3 1:Ended@5", true},              // letting go lifts them all, once
      {false, 6, false, "", false},
      {true, 7, true, "0:Began@7", true},                          // ids start over
  };
  MouseFingers fingers;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    fingers.Update(s.modifier, {s.x, 0}, s.button);
    EXPECT_EQ(Fingers(fingers), s.fingers) << "step " << i;
    EXPECT_EQ(fingers.active(), s.active) << "step " << i;
  }
}

TEST(MouseFingers, PressHeldBeforeTheModifierMakesNoFinger) {
  MouseFingers fingers;
  fingers.Update(false, {1, 0}, true);
  fingers.Update(true, {2, 0}, true);
  EXPECT_EQ(Fingers(fingers), "");
}

}  // namespace
}  // namespace kestrune::engine
