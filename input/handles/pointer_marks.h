#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/loop/behaviour.h"

namespace kestrune {

// A mark where each finger is down: a copy of `mark` (an inactive child with a sprite) kept at
// the world position of every pressed pointer of the first input manager, and hidden once the
// pointer lifts. At most kMaxMarks copies, made the first time that many fingers are down.
class PointerMarks : public engine::Behaviour {
  KESTRUNE_COMPONENT(PointerMarks, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<PointerMarks>& f);
  static constexpr int kMaxMarks = 10;
  engine::Handle<engine::GameObject> mark;

  void Update() override;
  void OnDisable() override;

 private:
  std::vector<engine::Handle<engine::GameObject>> marks_;
  bool reported_ = false;  // a missing mark is logged once
};

}  // namespace kestrune
