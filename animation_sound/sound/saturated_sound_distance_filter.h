#pragma once

#include <limits>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Drops the requests of the SaturatedSoundPlayer on the same object that lie farther from the
// camera than maxDistanceFromCenter (world units); one exactly at the radius stays.
class SaturatedSoundDistanceFilter : public AutoSystemData<SaturatedSoundDistanceFilter> {
  KESTRUNE_COMPONENT(SaturatedSoundDistanceFilter, AutoSystemData<SaturatedSoundDistanceFilter>)

 public:
  static void DescribeFields(engine::FieldSet<SaturatedSoundDistanceFilter>& f);

  float maxDistanceFromCenter = std::numeric_limits<float>::infinity();  // infinity keeps all

  // Runs between the sort and the plays (frame order 370): the requests are nearest first, so
  // everything from the first one too far is cut.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
