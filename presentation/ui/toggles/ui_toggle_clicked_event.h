#pragma once

#include "engine/core/objects/handle.h"
#include "engine/ui/widgets/toggle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Turns every value change of the Toggle beside it into ButtonClickState.clicked. Its handler is
// on the toggle's onValueChanged only while it is enabled; disabling it also drops a click not
// yet acted on.
class UIToggleClickedEvent : public AutoSystemData<UIToggleClickedEvent> {
  KESTRUNE_COMPONENT(UIToggleClickedEvent, AutoSystemData<UIToggleClickedEvent>)

 public:
  void OnEnable() override;
  void OnDisable() override;
  // The value does not matter: any change counts as a click.
  void HandleUIAction(bool value);

  // The handler's id on the toggle's onValueChanged while registered, else 0.
  engine::UIEvent<bool>::ListenerId HandleUIActionDelegate = 0;

 private:
  engine::Handle<engine::Toggle> toggle_;
};

}  // namespace kestrune
