/*
 * Bakes an animation curve into evenly spaced samples and reads such an array back with linear
 * interpolation. The samples carry no times, so the caller of Interpolate supplies the range they
 * cover.
 */
#include "logic/values/sampled_animation_curve_utils.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "geometry/math/float_math.h"

namespace kestrune {

void SampledAnimationCurveUtils::Sample(const engine::AnimationCurve& curve, std::span<float> samples) {
  if (samples.size() < 2)
    throw std::invalid_argument(fmt::format("Sampling a curve needs at least 2 samples, not {}", samples.size()));
  if (curve.empty()) throw std::invalid_argument("Sampling a curve needs a curve with keys");
  const double first = curve.firstKeyTime();
  // n samples span n - 1 intervals: 5 samples over times 0 to 2 give a step of 0.5. Fewer than 2
  // would divide by zero.
  const double step = (curve.lastKeyTime() - first) / static_cast<double>(samples.size() - 1);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = curve.Evaluate(static_cast<float>(first + step * static_cast<double>(i)));
}

float SampledAnimationCurveUtils::Interpolate(std::span<const float> samples, FloatRange range, float pos) {
  if (samples.empty()) throw std::invalid_argument("Reading a sampled curve needs at least one sample");
  float u = InverseLerp(range.min, range.max, pos);
  if (!(u >= 0)) u = 0;  // a NaN position reads the first sample
  // For 5 samples and u = 0.6, x is 2.4: 0.4 of the way from sample 2 to sample 3.
  const double x = static_cast<double>(u) * static_cast<double>(samples.size() - 1);
  const auto i = static_cast<std::size_t>(std::floor(x));
  // At u = 1, or with a single sample, there is no right neighbour to read.
  if (i + 1 >= samples.size()) return samples.back();
  const double fraction = x - static_cast<double>(i);
  return static_cast<float>(samples[i] + (samples[i + 1] - samples[i]) * fraction);
}

}  // namespace kestrune
