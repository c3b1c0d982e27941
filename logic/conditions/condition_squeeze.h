#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

namespace kestrune {

// The squeeze hole on holeObject reports a kid stuck in it.
class Condition_SqueezeIsStuck : public AutoSystemData<Condition_SqueezeIsStuck> {
  KESTRUNE_COMPONENT(Condition_SqueezeIsStuck, AutoSystemData<Condition_SqueezeIsStuck>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_SqueezeIsStuck>& f);
  engine::Handle<engine::GameObject> holeObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_SqueezeIsStuck>;
};

// Every hole of the squeeze wall on groupObject is empty, with nobody waiting (true for a wall
// without holes).
class Condition_HoleGroupAllEmpty : public AutoSystemData<Condition_HoleGroupAllEmpty> {
  KESTRUNE_COMPONENT(Condition_HoleGroupAllEmpty, AutoSystemData<Condition_HoleGroupAllEmpty>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_HoleGroupAllEmpty>& f);
  engine::Handle<engine::GameObject> groupObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_HoleGroupAllEmpty>;
};

}  // namespace kestrune
