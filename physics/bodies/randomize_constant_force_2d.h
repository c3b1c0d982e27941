#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

// Once, when its object wakes: adds a random force within ±maxForce (per axis) to the object's
// ConstantForce2D and sets its torque to a random value within ±maxTorque. Draws from the
// engine's shared random source: x, then y, then the torque.
class RandomizeConstantForce2D : public engine::Component {
  KESTRUNE_COMPONENT(RandomizeConstantForce2D, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<RandomizeConstantForce2D>& f);
  glm::vec2 maxForce{0.0f};  // N
  float maxTorque = 0;       // N m

  void Awake() override;
};

}  // namespace kestrune
