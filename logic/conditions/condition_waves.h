/*
 * Declares a condition that is evaluated through ConditionSystem and holds while the wave it names
 * has nothing left in its list.
 */
#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

namespace kestrune {

// The WaveComponent on waveObject has no pending reactions.
class Condition_WaveIsEmpty : public AutoSystemData<Condition_WaveIsEmpty> {
  KESTRUNE_COMPONENT(Condition_WaveIsEmpty, AutoSystemData<Condition_WaveIsEmpty>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_WaveIsEmpty>& f);
  // Has to be set in the scene data: Evaluate throws on an unset handle.
  engine::Handle<engine::GameObject> waveObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_WaveIsEmpty>;
};

}  // namespace kestrune
