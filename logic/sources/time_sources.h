#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Source: the game time in seconds since start (scaled time) into the sibling FloatValue.
class TimeToFloat : public AutoSystemData<TimeToFloat> {
  KESTRUNE_COMPONENT(TimeToFloat, AutoSystemData<TimeToFloat>)

 public:
  static void DescribeFields(engine::FieldSet<TimeToFloat>&) {}

  struct Sys : UpdateSystem {  // paired with FloatValue
    void OnUpdate() override;
  };
};

// Source: the LastInputTime of inputObject into the sibling FloatValue.
class LastInputTimeToFloat : public AutoSystemData<LastInputTimeToFloat> {
  KESTRUNE_COMPONENT(LastInputTimeToFloat, AutoSystemData<LastInputTimeToFloat>)

 public:
  static void DescribeFields(engine::FieldSet<LastInputTimeToFloat>& f);
  engine::Handle<engine::GameObject> inputObject;

  struct Sys : UpdateSystem {  // paired with FloatValue
    void OnUpdate() override;
  };
};

}  // namespace kestrune
