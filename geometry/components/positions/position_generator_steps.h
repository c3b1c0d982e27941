#pragma once

#include <glm/vec2.hpp>

#include "framework/system/all_instances.h"

namespace kestrune {

// Sorts generated points by distance to the object's Position2D, then along its Direction2D.
class SortPositions : public AutoSystemData<SortPositions> {
  KESTRUNE_COMPONENT(SortPositions, AutoSystemData<SortPositions>)
};

// Multiplies every generated point component-wise.
class PositionGeneratorOutputScale : public AutoSystemData<PositionGeneratorOutputScale> {
  KESTRUNE_COMPONENT(PositionGeneratorOutputScale, AutoSystemData<PositionGeneratorOutputScale>)

 public:
  static void DescribeFields(engine::FieldSet<PositionGeneratorOutputScale>& f);
  glm::vec2 scale{1, 1};
};

// Adds to every generated point.
class PositionGeneratorOutputOffset : public AutoSystemData<PositionGeneratorOutputOffset> {
  KESTRUNE_COMPONENT(PositionGeneratorOutputOffset, AutoSystemData<PositionGeneratorOutputOffset>)

 public:
  static void DescribeFields(engine::FieldSet<PositionGeneratorOutputOffset>& f);
  glm::vec2 offset{0, 0};
};

// Shifts all generated points so that the one closest to the origin lands on it.
class PositionGeneratorResetClosestAtZero : public AutoSystemData<PositionGeneratorResetClosestAtZero> {
  KESTRUNE_COMPONENT(PositionGeneratorResetClosestAtZero, AutoSystemData<PositionGeneratorResetClosestAtZero>)
};

}  // namespace kestrune
