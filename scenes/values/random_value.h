#pragma once

#include "engine/core/objects/component.h"

namespace kestrune {

// A random number in 0..1, drawn from the engine's shared random source once, when its object
// wakes, and never changed afterwards; every copy of an object draws its own.
class RandomValue : public engine::Component {
  KESTRUNE_COMPONENT(RandomValue, engine::Component)

 public:
  float value = 0;

  void Awake() override;
};

}  // namespace kestrune
