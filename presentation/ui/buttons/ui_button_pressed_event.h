#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/ui/events/pointer_handlers.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Clicks the ButtonClickState on clickStateObject as soon as a pointer goes down on this
// element, once per press (a press sliding onto it does not count). The click belongs to another
// object, so whatever acts on it (a press sound) answers the landing finger while a button beside
// this bridge still acts on its release.
class UIButtonPressedEvent : public AutoSystemData<UIButtonPressedEvent>, public engine::IPointerDownHandler {
  KESTRUNE_COMPONENT(UIButtonPressedEvent, AutoSystemData<UIButtonPressedEvent>)

 public:
  static void DescribeFields(engine::FieldSet<UIButtonPressedEvent>& f);
  engine::Handle<engine::GameObject> clickStateObject;

  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace kestrune
