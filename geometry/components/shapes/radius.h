#pragma once

#include "framework/system/all_instances.h"

namespace kestrune {

// A radius in world units (a character's size, a circle's source).
class Radius : public AutoSystemData<Radius> {
  KESTRUNE_COMPONENT(Radius, AutoSystemData<Radius>)

 public:
  static void DescribeFields(engine::FieldSet<Radius>& f);
  float value = 1;
};

}  // namespace kestrune
