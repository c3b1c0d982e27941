#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"
#include "mechanics/talking/thisway_thatway_utils.h"

namespace kestrune {

class Character;

// Each tapped character (no intent, not talking) of a group turns round and says whether it
// agrees with the last speaker; the first one sets the way. Once the whole group points one way
// and nobody talks any more, the scheme's FinishedState is set.
class Input_TwoDirPointingSimple : public InputScheme {
  KESTRUNE_COMPONENT(Input_TwoDirPointingSimple, InputScheme)

 public:
  using PointingDirection = ThiswayThatwayUtils::PointingDirection;

  static void DescribeFields(engine::FieldSet<Input_TwoDirPointingSimple>& f);
  glm::vec2 thisWayDir{1, 0};  // set from the first tapped character
  PointingDirection lastDir = PointingDirection::None;
  bool interactionFinished = false;
  engine::Handle<Character> lastClicked;

  void OnUpdate() override;
  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
