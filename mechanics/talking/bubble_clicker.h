#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "input/handles/pointer_events.h"

namespace kestrune {

// On a talking character: pressing the character clicks its speech bubble's button, once per
// press.
class BubbleClicker : public engine::Component,
                      public ICustomPointerPressEvent,
                      public ICustomPointerUpEvent,
                      public ICustomPointerOutEvent {
  KESTRUNE_COMPONENT(BubbleClicker, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<BubbleClicker>& f);

  bool waitForRelease = false;

  void OnPointerPressed(engine::GameObject* handle) override;
  void OnPointerUp(engine::GameObject* handle) override;
  void OnPointerOut(engine::GameObject* handle) override;
};

}  // namespace kestrune
