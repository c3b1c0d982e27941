#pragma once

#include "engine/core/field_set.h"
#include "engine/loop/behaviour.h"

namespace kestrune {

// Demo scenes only: once the spawner components on its object are ready (the instantiator the
// scene's CharacterManager names has been built), spawns `count` characters through
// CharacterSpawnUtils::Spawn on a grid around its position, `columns` wide, then switches itself
// off. The spawners that decide when and how many come later; this only starts a demo.
class CharacterPlacementDemo : public engine::Behaviour {
  KESTRUNE_COMPONENT(CharacterPlacementDemo, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<CharacterPlacementDemo>& f);

  int count = 1;
  int columns = 10;
  float spacing = 1;  // world units between neighbours

  void Update() override;

 private:
  // Frames seen; the spawn waits for the camera views of the first frames to be computed, since
  // reset positions are taken from them.
  int frames_ = 0;
};

}  // namespace kestrune
