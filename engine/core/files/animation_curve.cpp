/*
 * Evaluates keyframed float curves and reads them from JSON. Curves are built from keys only
 * through the constructor, which runs CheckKeys, so Evaluate can rely on finite numbers and rising
 * times. ReadCurve serves both curve files and curves written in place, moving the context's field
 * along so that an error names the key and number at fault. A field that names a curve file gets a
 * copy of that file's curve.
 */
#include "engine/core/files/animation_curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/files/animation_curve_field.h"
#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"

namespace kestrune::engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  if (std::string why = CheckKeys(keys); !why.empty()) throw std::invalid_argument(why);
  keys_ = std::move(keys);
}

// With both tangents zero only the two value terms of Evaluate remain. From (0, 0) to (2, 10),
// time 0.5 gives s = 0.25 and a weight of 0.15625 for the end value, so 1.5625; time 1 gives 5.
// Times that do not increase throw in the constructor.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

std::string AnimationCurve::CheckKeys(std::span<const Keyframe> keys) {
  if (keys.size() > kMaxKeys) return fmt::format("{} keys, more than the {} a curve may have", keys.size(), kMaxKeys);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Keyframe& k = keys[i];
    const std::pair<const char*, float> numbers[] = {
        {"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}};
    for (const auto& [name, number] : numbers)
      if (!std::isfinite(number)) return fmt::format("keys[{}].{} is {}, not a finite number", i, name, number);
    // Equal times are refused as well as falling ones, because Evaluate divides by the gap between
    // neighbouring keys.
    if (i > 0 && !(k.time > keys[i - 1].time))
      return fmt::format("keys[{}].time {} is not after keys[{}].time {}: key times must increase", i, k.time, i - 1,
                         keys[i - 1].time);
  }
  return {};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // NaN fails both comparisons below, and upper_bound would then return end(), which must not be
  // read.
  if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
  // These two lines leave only times strictly between the first and last key, so the search always
  // has a key on either side. A curve with one key always returns here.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after time; the one before it starts the segment.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const double dt = static_cast<double>(b.time) - a.time;
  const double s = (time - a.time) / dt;
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = 2 * s3 - 3 * s2 + 1;
  const double h10 = s3 - 2 * s2 + s;
  const double h01 = -2 * s3 + 3 * s2;
  const double h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by dt. Keys
  // (0, 0) and (2, 2) with slopes of 1 give at time 1: 0.125 * 2 + 0.5 * 2 - 0.125 * 2 = 1, a
  // straight line.
  return static_cast<float>(h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent);
}

float AnimationCurve::firstKeyTime() const {
  if (keys_.empty()) throw std::logic_error("The animation curve has no keys, so no first key time");
  return keys_.front().time;
}

float AnimationCurve::lastKeyTime() const {
  if (keys_.empty()) throw std::logic_error("The animation curve has no keys, so no last key time");
  return keys_.back().time;
}

bool AnimationCurve::operator==(const AnimationCurve& other) const {
  return std::equal(keys_.begin(), keys_.end(), other.keys_.begin(), other.keys_.end(),
                    [](const Keyframe& a, const Keyframe& b) {
                      return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
                             a.outTangent == b.outTangent;
                    });
}

namespace {

// {"keys": [...]} with at least one key, read below the context's current field.
AnimationCurve ReadCurve(const nlohmann::json& v, LoadContext& ctx) {
  AuthoredJson::RequireObject(v, "expected {\"keys\": [...]} or {\"asset\": path}", ctx);
  AuthoredJson::RefuseUnknownKeys(v, {"keys"}, ctx);
  // Kept so the caller's field can be put back at the end. A field "ease" leads to names like
  // "ease.keys[2].time"; an empty one to "keys[2].time".
  const std::string outer = ctx.field();
  const std::string prefix = outer.empty() ? std::string() : outer + ".";
  ctx.SetField(prefix + "keys");
  if (!v.contains("keys") || !v["keys"].is_array()) ctx.Fail("expected a list of keys");
  const nlohmann::json& list = v["keys"];
  // Refused before any key is read, so a huge list costs nothing more.
  if (list.size() > AnimationCurve::kMaxKeys)
    ctx.Fail(fmt::format("{} keys, more than the {} a curve may have", list.size(), AnimationCurve::kMaxKeys));
  // Stricter than the class itself, where a curve without keys is valid and evaluates to 0.
  if (list.empty()) ctx.Fail("a curve needs at least one key");
  std::vector<Keyframe> keys(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    ctx.SetField(fmt::format("{}keys[{}]", prefix, i));
    AuthoredJson::RequireObject(list[i], "expected {\"time\": t, \"value\": v, \"inTangent\": a, \"outTangent\": b}", ctx);
    AuthoredJson::RefuseUnknownKeys(list[i], {"time", "value", "inTangent", "outTangent"}, ctx);
    // Runs in parallel with names, so both must keep the same order. The first two are required; a
    // tangent left out keeps the 0 from Keyframe.
    float* const numbers[] = {&keys[i].time, &keys[i].value, &keys[i].inTangent, &keys[i].outTangent};
    const char* const names[] = {"time", "value", "inTangent", "outTangent"};
    for (int n = 0; n < 4; ++n) {
      if (!list[i].contains(names[n])) {
        if (n < 2) ctx.Fail(fmt::format("the key has no \"{}\"", names[n]));
        continue;
      }
      ctx.SetField(fmt::format("{}keys[{}].{}", prefix, i, names[n]));
      FieldCodec<float>::Read(list[i][names[n]], *numbers[n], ctx);
    }
  }
  // Restored before the check of the whole list, whose reason already names the key.
  ctx.SetField(outer);
  // Checked here although the constructor checks again: its exception would not pass through ctx
  // and so would lack the context's description.
  if (std::string why = AnimationCurve::CheckKeys(keys); !why.empty()) ctx.Fail(why);
  return AnimationCurve(std::move(keys));
}

}  // namespace

std::shared_ptr<AnimationCurve> AnimationCurve::LoadAsset(const std::string& path) {
  const nlohmann::json doc = AuthoredJson::Parse(path);
  LoadContext ctx(path);
  return std::make_shared<AnimationCurve>(ReadCurve(doc, ctx));
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& v, AnimationCurve& out, LoadContext& ctx) {
  // The presence of "asset" picks the form, so an object with both "asset" and "keys" is refused
  // instead of one silently winning.
  if (v.is_object() && v.contains("asset")) {
    AuthoredJson::RefuseUnknownKeys(v, {"asset"}, ctx);
    AssetRef<AnimationCurve> asset;
    FieldCodec<AssetRef<AnimationCurve>>::Read(v, asset, ctx);
    out = *asset;
    return;
  }
  out = ReadCurve(v, ctx);
}

}  // namespace kestrune::engine
