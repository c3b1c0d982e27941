/*
 * Offers an object's one-dimensional position as a plain float. There is nothing to configure, so
 * the field description is empty and both ends are found on the component's own object.
 */
#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Source: the own FloatValue := the own Position1D.
class Position1DToFloatValue : public AutoSystemData<Position1DToFloatValue> {
  KESTRUNE_COMPONENT(Position1DToFloatValue, AutoSystemData<Position1DToFloatValue>)

 public:
  static void DescribeFields(engine::FieldSet<Position1DToFloatValue>&) {}

  struct Sys : SimpleSystem<Position1DToFloatValue> {
    void OnUpdateInstance(Position1DToFloatValue& source) override;
  };
};

}  // namespace kestrune
