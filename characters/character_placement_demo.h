#pragma once

#include "engine/core/field_set.h"
#include "engine/core/handle.h"
#include "engine/loop/behaviour.h"
#include "framework/instantiation/instantiator_component.h"

namespace kestrune {

// Demo scenes only: once its instantiator is ready, makes `count` characters below its own
// object, in a row along x from its position, then switches itself off. Spawning proper comes
// with the spawners; this only lets a demo show characters that hold bodies.
class CharacterPlacementDemo : public engine::Behaviour {
  KESTRUNE_COMPONENT(CharacterPlacementDemo, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<CharacterPlacementDemo>& f);

  engine::Handle<InstantiatorComponent> instantiator;
  int count = 1;
  float spacing = 1;  // world units between neighbours
  // Speed limit given to each character made (0: leave it). Until character states exist
  // nothing else sets one, and a body limited to 0 cannot be pulled anywhere.
  float maxSpeed = 0;

  void Update() override;
};

}  // namespace kestrune
