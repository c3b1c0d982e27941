#pragma once

#include "engine/core/objects/handle.h"
#include "engine/ui/widgets/button.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Turns the click of the Button beside it into ButtonClickState.clicked. Its handler is on the
// button's onClick only while it is enabled; disabling it also drops a click not yet acted on.
class UIButtonClickedEvent : public AutoSystemData<UIButtonClickedEvent> {
  KESTRUNE_COMPONENT(UIButtonClickedEvent, AutoSystemData<UIButtonClickedEvent>)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void HandleUIAction();

  // The handler's id on the button's onClick while registered, else 0.
  engine::UIEvent<>::ListenerId HandleUIActionDelegate = 0;

 private:
  engine::Handle<engine::Button> button_;
};

}  // namespace kestrune
