#pragma once

#include "engine/ui/events/pointer_handlers.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Clicks the ButtonClickState beside it as soon as a pointer goes down on the element, or
// slides onto it while pressed (the pointer is still eligible for a click), without waiting for
// the release.
class UIButtonTouchedEvent : public AutoSystemData<UIButtonTouchedEvent>,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerDownHandler {
  KESTRUNE_COMPONENT(UIButtonTouchedEvent, AutoSystemData<UIButtonTouchedEvent>)

 public:
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace kestrune
