#pragma once

#include "engine/ui/widgets/raycast_target.h"
#include "engine/ui/events/ui_event.h"

namespace kestrune::engine {

// A control that raises onClick when a press on it is released over it, while interactable.
class Button : public Selectable, public IPointerClickHandler {
  KESTRUNE_COMPONENT(Button, Selectable)

 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace kestrune::engine
