#pragma once

#include "engine/ui/widgets/raycast_target.h"
#include "engine/ui/events/ui_event.h"

namespace kestrune::engine {

// A control that is on or off. A click while interactable flips it. onValueChanged is raised with
// the new value whenever the value changes, whether by a click or by SetIsOn from code; a scene
// file sets the starting value without raising it. `graphic` (the check mark) shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
  KESTRUNE_COMPONENT(Toggle, Selectable)

 public:
  static void DescribeFields(FieldSet<Toggle>& f);

  UIEvent<bool> onValueChanged;
  Handle<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void RefreshGraphics() override;

 private:
  bool isOn_ = true;
};

}  // namespace kestrune::engine
