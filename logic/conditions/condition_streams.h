#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The TurningStreamState on turningStreamState is still Interactive (open for taps). Paired: it
// runs only on objects that also carry a BoolValue.
class Condition_IsTurningStreamInteractive : public AutoSystemData<Condition_IsTurningStreamInteractive> {
  KESTRUNE_COMPONENT(Condition_IsTurningStreamInteractive, AutoSystemData<Condition_IsTurningStreamInteractive>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_IsTurningStreamInteractive>& f);
  engine::Handle<engine::GameObject> turningStreamState;
  bool Evaluate() const;

  // UpdateSystems 323.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
