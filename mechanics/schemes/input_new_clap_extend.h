#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

class NewClap;

// Clap rows: a finger over standing clappers makes them raise their hands; lifting it starts a
// wave from them that makes them clap one after another, or, once enough of the row is ready,
// the final wave over the whole row. The collected clappers are the WaveObjectList on the
// scheme's object; its Direction2D orders a row, its FinishedState rises with the final wave.
class Input_NewClapExtend : public InputScheme {
  KESTRUNE_COMPONENT(Input_NewClapExtend, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_NewClapExtend>& f);
  engine::Handle<engine::GameObject> waveEndObject;  // the final wave's WaveComponent
  engine::Handle<engine::GameObject> waveObject;     // the normal waves' WaveComponent and delays
  glm::vec2 endWaveStartPos{0.0f};
  float threshold = 0.9f;                                   // part of the row to collect
  engine::Handle<engine::GameObject> targetCountObject;     // its IntValue is the row's size
  engine::Handle<engine::GameObject> readyForEndCondition;  // its BoolValue must hold

  void OnUpdate() override;
  bool ReadyForEnd() const;
};

}  // namespace kestrune
