#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/loop/behaviour.h"

namespace kestrune {

// A mark where each finger is down: a copy of `mark` (an inactive child) per pressed pointer,
// hidden once the pointer lifts. At most kMaxMarks copies, made the first time that many fingers
// are down.
// - A mark with a sprite (no RectTransform) stands in the world at the ground position of every
//   pressed pointer of the first input manager.
// - A mark that is a user-interface element (a RectTransform, under a screen canvas) stands at
//   the screen point of every finger (or the pressed mouse) the input device reports, also while
//   the game's input is off as in the menu; on a canvas above all others it shows over
//   everything, the user interface too.
class PointerMarks : public engine::Behaviour {
  KESTRUNE_COMPONENT(PointerMarks, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<PointerMarks>& f);
  static constexpr int kMaxMarks = 10;
  engine::Handle<engine::GameObject> mark;

  void Update() override;
  void OnDisable() override;

 private:
  // The copy for the `used`-th pointer, made on first need and shown.
  engine::GameObject& Shown(const engine::GameObject& source, std::size_t used);
  std::size_t ShowInWorld(const engine::GameObject& source);
  std::size_t ShowOnScreen(const engine::GameObject& source);
  void ReportOnce(const char* problem);

  std::vector<engine::Handle<engine::GameObject>> marks_;
  bool reported_ = false;  // a bad mark is logged once
};

}  // namespace kestrune
