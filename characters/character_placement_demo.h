#pragma once

#include "engine/core/field_set.h"
#include "engine/core/handle.h"
#include "engine/loop/behaviour.h"
#include "framework/instantiation/instantiator_component.h"

namespace kestrune {

// Demo scenes only: once its instantiator is ready, makes `count` characters below its own
// object, in a row along x from its position, each standing idle, then switches itself off.
// Spawning proper (with its settings) comes with the spawners.
class CharacterPlacementDemo : public engine::Behaviour {
  KESTRUNE_COMPONENT(CharacterPlacementDemo, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<CharacterPlacementDemo>& f);

  engine::Handle<InstantiatorComponent> instantiator;
  int count = 1;
  float spacing = 1;  // world units between neighbours

  void Update() override;
};

}  // namespace kestrune
