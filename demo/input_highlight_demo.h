#pragma once

#include <vector>

#include "engine/core/files/color.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/loop/behaviour.h"
#include "input/handles/pointer_events.h"

namespace kestrune {

// Demo: tints its object's sprite by what the pointers do to it: pressed (a press on it, a
// finger dragged over it or a touch circle on it), hovered by an unpressed pointer, or idle.
// It counts the clicks it hears through the pointer interface.
class InputHighlightDemo : public engine::Behaviour, public ICustomPointerClickEvent {
  KESTRUNE_COMPONENT(InputHighlightDemo, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<InputHighlightDemo>& f);
  engine::Color idleColor{0.55f, 0.75f, 1.0f, 1.0f};
  engine::Color overColor{0.75f, 0.9f, 1.0f, 1.0f};
  engine::Color pressedColor{1.0f, 0.85f, 0.25f, 1.0f};
  int clicks = 0;

  void Update() override;
  void OnPointerClicked(engine::GameObject* handle) override;
};

// Demo: one marker per live pointer, a copy of `marker` (an inactive object with a sprite)
// kept at the pointer's world position.
class InputFingerMarkersDemo : public engine::Behaviour {
  KESTRUNE_COMPONENT(InputFingerMarkersDemo, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<InputFingerMarkersDemo>& f);
  static constexpr int kMaxMarkers = 16;
  engine::Handle<engine::GameObject> marker;

  void Update() override;

 private:
  std::vector<engine::Handle<engine::GameObject>> markers_;
};

}  // namespace kestrune
