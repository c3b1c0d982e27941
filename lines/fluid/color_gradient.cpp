#include "lines/fluid/color_gradient.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/files/fields.h"

namespace kestrune {

void ColorGradientKey::DescribeFields(engine::FieldSet<ColorGradientKey>& f) {
  f.Add("time", &ColorGradientKey::time, {0, 1}).Add("color", &ColorGradientKey::color);
}

void ColorGradient::DescribeFields(engine::FieldSet<ColorGradient>& f) {
  f.Add("colorKeys", &ColorGradient::colorKeys);
  // The list is read first, then its length refused: evaluation walks every key per column.
  auto read = std::move(f.out().back().read);
  f.out().back().read = [read = std::move(read)](void* target, const nlohmann::json& value,
                                                 engine::LoadContext& ctx) {
    read(target, value, ctx);
    const std::size_t count = static_cast<ColorGradient*>(target)->colorKeys.size();
    if (count > kMaxKeys) ctx.Fail(fmt::format("{} colour keys, at most {}", count, kMaxKeys));
  };
}

engine::Color ColorGradient::Evaluate(float t) const {
  if (colorKeys.empty()) return {};
  t = std::isnan(t) ? 0.0f : std::fmin(std::fmax(t, 0.0f), 1.0f);
  // The nearest key at or before t and the nearest at or after it; one scan, so the keys need
  // no order.
  const ColorGradientKey* below = nullptr;
  const ColorGradientKey* above = nullptr;
  for (const ColorGradientKey& key : colorKeys) {
    if (key.time <= t && (!below || key.time > below->time)) below = &key;
    if (key.time >= t && (!above || key.time < above->time)) above = &key;
  }
  if (!below) return above->color;
  if (!above || above->time == below->time) return below->color;
  const float s = (t - below->time) / (above->time - below->time);
  const engine::Color& a = below->color;
  const engine::Color& b = above->color;
  return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s, a.a + (b.a - a.a) * s};
}

}  // namespace kestrune
