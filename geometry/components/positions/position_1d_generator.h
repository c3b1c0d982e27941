#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Generator settings: the object's FloatRangeComponent cut into steps of at least itemLength.
class SubdivideRangePositionGenerator : public AutoSystemData<SubdivideRangePositionGenerator> {
  KESTRUNE_COMPONENT(SubdivideRangePositionGenerator, AutoSystemData<SubdivideRangePositionGenerator>)

 public:
  static void DescribeFields(engine::FieldSet<SubdivideRangePositionGenerator>& f);
  float itemLength = 1;  // world units, above 0
};

struct Position1DGeneratorUtils {
  // The most positions one call appends.
  static constexpr int kMaxPositions = 100'000;

  // Appends floor(len / itemLength) + 1 positions evenly spaced from range.min to range.max
  // inclusive (only range.min when the range is shorter than itemLength). Does nothing without
  // a SubdivideRangePositionGenerator on the object. Throws, appending nothing, without a
  // FloatRangeComponent, for an itemLength that is not a finite number above 0, or when more
  // than kMaxPositions would be appended.
  static void Generate(const engine::GameObject& generatorObject, std::vector<float>& positions);
};

}  // namespace kestrune
