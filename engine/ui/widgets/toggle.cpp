/*
 * Flips and stores an on/off value, tells listeners of changes, and shows the mark through its
 * alpha on each graphics refresh.
 */
#include "engine/ui/widgets/toggle.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/widgets/graphic.h"

namespace kestrune::engine {

void Toggle::DescribeFields(FieldSet<Toggle>& f) { f.Add("isOn", &Toggle::isOn_).Add("graphic", &Toggle::graphic); }

void Toggle::SetIsOn(bool value) {
  // Setting the same value raises nothing; isOn_ is stored before the event, so listeners already
  // read the new value.
  if (value == isOn_) return;
  isOn_ = value;
  onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RefreshGraphics() {
  Selectable::RefreshGraphics();
  if (Graphic* mark = graphic.get()) mark->shownAlpha = isOn_ ? 1.0f : 0.0f;
}

template void ComponentRegistry::Register<Toggle>();

}  // namespace kestrune::engine
