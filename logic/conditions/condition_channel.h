/*
 * Declares a condition component that holds just the object to look at and a const Evaluate; the
 * system that goes with it comes from the ConditionSystem template under the name Sys.
 */
#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

namespace kestrune {

// The ChannelOpenState on channelObject is open at both ends.
class Condition_ChannelIsOpen : public AutoSystemData<Condition_ChannelIsOpen> {
  KESTRUNE_COMPONENT(Condition_ChannelIsOpen, AutoSystemData<Condition_ChannelIsOpen>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_ChannelIsOpen>& f);
  engine::Handle<engine::GameObject> channelObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_ChannelIsOpen>;
};

}  // namespace kestrune
