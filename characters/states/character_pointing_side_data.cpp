/*
 * Turns an authored arm file into a pointing range ready for use, and answers where an angle lies
 * in it. LoadAsset reads the fields, refuses a missing animation or too wide an arc, and only then
 * derives min and max. GetLerp, IsValid and ClampAngle read those derived limits, so UpdateDerived
 * must run before them, and again after interval, minBase or maxBase changes.
 */
#include "characters/states/character_pointing_side_data.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "geometry/math/math_utils.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kAngle{-3600, 3600};

// The counter-clockwise arc from a to b, in [0, 360).
float CcwArc(float a, float b) {
  const float d = b - a;
  // floor rounds down below zero too, so one step removes several turns in either direction: from
  // 300 to 60, d is -240, floor(-240 / 360) is -1 and the arc is 120.
  return d - 360.0f * std::floor(d / 360.0f);
}
}  // namespace

float CharacterPointingSideData::GetLerp(float angle, float margin) const {
  return MathUtils::InverseLerpAngleCCW(min - margin, max + margin, angle);
}

bool CharacterPointingSideData::IsValid(float angle) const {
  // An angle equal to min or max counts as valid, since it lies 0.1 inside the widened range; a
  // result clamped to a limit therefore passes.
  const float t = GetLerp(angle, 0.1f);
  return t > 0 && t < 1;
}

float CharacterPointingSideData::ClampAngle(float angle) const {
  if (ReachedMax(angle)) return max;
  if (ReachedMin(angle)) return min;
  return angle;
}

void CharacterPointingSideData::UpdateDerived() {
  min = minBase - interval / 2;
  max = maxBase + interval / 2;
}

void CharacterPointingSideData::DescribeFields(engine::FieldSet<CharacterPointingSideData>& f) {
  using D = CharacterPointingSideData;
  f.Add("interval", &D::interval, {0, 90})
      .Add("minBase", &D::minBase, kAngle)
      .Add("maxBase", &D::maxBase, kAngle)
      .Add("pointingAnim", &D::pointingAnim)
      .Add("standToPointingAnim", &D::standToPointingAnim)
      .Add("pointingToStandAnim", &D::pointingToStandAnim)
      .Add("minExitAnim", &D::minExitAnim)
      .Add("maxExitAnim", &D::maxExitAnim)
      .Add("pointingBoilAnim", &D::pointingBoilAnim)
      .Add("pointingBoilAngle", &D::pointingBoilAngle, kAngle);
}

std::shared_ptr<CharacterPointingSideData> CharacterPointingSideData::LoadAsset(const std::string& path) {
  engine::LoadContext ctx(path);
  const engine::json file = engine::SceneFile::Parse(path);
  if (!file.is_object()) ctx.Fail("the file must be an object {\"minBase\": ..., \"maxBase\": ..., \"pointingAnim\": ...}");
  auto data = std::make_shared<CharacterPointingSideData>();
  engine::FieldCodec<CharacterPointingSideData>::Read(file, *data, ctx);
  const std::pair<const char*, const SpriteAnimationRef*> animations[] = {
      {"pointingAnim", &data->pointingAnim},       {"standToPointingAnim", &data->standToPointingAnim},
      {"pointingToStandAnim", &data->pointingToStandAnim}, {"minExitAnim", &data->minExitAnim},
      {"maxExitAnim", &data->maxExitAnim},         {"pointingBoilAnim", &data->pointingBoilAnim}};
  for (const auto& [name, animation] : animations) {
    // Fail throws, so the first missing animation ends the load.
    if (*animation) continue;
    ctx.SetField(name);
    ctx.Fail("an arm needs this animation");
  }
  // The exit angles lie half an interval beyond min and max, which lie half an interval beyond
  // the authored range; with the validity margin the whole must stay below one turn.
  const float arc = CcwArc(data->minBase, data->maxBase) + 2 * data->interval + 0.2f;
  // From 300 to 60 with an interval of 22.5 the arc is 120 + 45 + 0.2 = 165.2 and passes; the 0.2
  // is IsValid's 0.1 at both ends. The negated less-than also refuses NaN.
  if (!(arc < kMaxArc)) {
    ctx.SetField("maxBase");
    ctx.Fail(fmt::format("the range from minBase {} to maxBase {} (counter-clockwise) with two intervals of {} "
                         "covers {} degrees; an arm covers less than {}",
                         data->minBase, data->maxBase, data->interval, arc, kMaxArc));
  }
  // min and max are not among the described fields, so without this call they would stay 0.
  data->UpdateDerived();
  return data;
}

}  // namespace kestrune
