#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Makes the FloatValue on its object a running clock: value += frame time x speed, without bounds.
class Stopwatch : public AutoSystemData<Stopwatch> {
  KESTRUNE_COMPONENT(Stopwatch, AutoSystemData<Stopwatch>)

 public:
  static void DescribeFields(engine::FieldSet<Stopwatch>& f);
  float speed = 1;

  struct Sys : UpdateSystem {  // paired with FloatValue
    void OnUpdate() override;
  };
};

// Picks the sibling Stopwatch's speed from a bool (the one the previous frame's conditions left).
class StopwatchSelectSpeed : public AutoSystemData<StopwatchSelectSpeed> {
  KESTRUNE_COMPONENT(StopwatchSelectSpeed, AutoSystemData<StopwatchSelectSpeed>)

 public:
  static void DescribeFields(engine::FieldSet<StopwatchSelectSpeed>& f);
  engine::Handle<engine::GameObject> boolObject;  // carries a BoolValue
  float speedIfTrue = 1;
  float speedIfFalse = -1;

  struct Sys : UpdateSystem {  // paired with Stopwatch
    void OnUpdate() override;
  };
};

}  // namespace kestrune
