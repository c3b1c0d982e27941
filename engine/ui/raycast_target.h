#pragma once

#include "engine/core/component.h"
#include "engine/core/field_set.h"

namespace kestrune::engine {

// Makes its object's RectTransform catch pointer hits (an image, a text, a button's face).
class RaycastTarget : public Component {
  KESTRUNE_COMPONENT(RaycastTarget, Component)

 public:
  static void DescribeFields(FieldSet<RaycastTarget>& f);
  bool raycastTarget = true;
};

// A control the pointer can operate (a button, a toggle); while not interactable it lets the
// pointer through to the game.
class Selectable : public Component {
  KESTRUNE_COMPONENT(Selectable, Component)

 public:
  static void DescribeFields(FieldSet<Selectable>& f);
  bool interactable = true;
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace kestrune::engine
