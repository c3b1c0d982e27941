/*
 * Turns a range on an object into evenly spaced numbers appended to the caller's list. Every check
 * comes before the first append, so a throw from one of them leaves the list as it was.
 */
#include "geometry/components/positions/position_1d_generator.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "geometry/components/require.h"
#include "geometry/math/float_range.h"
#include "scenes/values/float_range_component.h"

namespace kestrune {

void SubdivideRangePositionGenerator::DescribeFields(engine::FieldSet<SubdivideRangePositionGenerator>& f) {
  // Above 0: zero or negative steps have no count; the upper end keeps the count in bounds.
  f.Add("itemLength", &SubdivideRangePositionGenerator::itemLength, {1e-4, 1e6});
}

void Position1DGeneratorUtils::Generate(const engine::GameObject& generatorObject, std::vector<float>& positions) {
  const auto* generator = generatorObject.GetComponent<SubdivideRangePositionGenerator>();
  if (!generator) return;
  const FloatRange range =
      RequireComponent<FloatRangeComponent>(generatorObject, "SubdivideRangePositionGenerator").range;
  const float itemLength = generator->itemLength;
  // The field is public, so code can set it past the bounds described above. NaN would slip
  // through the <= 0 test alone, hence isfinite.
  if (!std::isfinite(itemLength) || itemLength <= 0)
    throw std::invalid_argument(fmt::format("itemLength of SubdivideRangePositionGenerator on {} must be above 0, not {}",
                                            generatorObject.name(), itemLength));
  // Divided in float, as the range and step are: in double 1 / 0.1f is 9.99999985 and loses a step.
  const float count = std::floor(FloatRangeUtils::GetLength(range) / itemLength);
  // Written as a negated <= so that a NaN count also throws. It must precede the cast, because
  // converting a float too large for int is undefined.
  if (!(count + 1 <= kMaxPositions))
    throw std::length_error(fmt::format("SubdivideRangePositionGenerator on {}: itemLength {} cuts {} into more than {} "
                                        "positions",
                                        generatorObject.name(), itemLength, range.ToString(), kMaxPositions));
  const int steps = static_cast<int>(count);
  for (int i = 0; i <= steps; ++i) {
    // Dividing by steps stretches the spacing so that the last point meets the range's end. For 0
    // to 10 with itemLength 3, steps is 3 and the points are 0, 3.33, 6.67 and 10. The zero case
    // avoids 0 / 0.
    const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
    positions.push_back(FloatRangeUtils::GetValue(range, t));
  }
}

template void engine::ComponentRegistry::Register<SubdivideRangePositionGenerator>();

}  // namespace kestrune
