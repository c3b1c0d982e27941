#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestrune::engine {

// One key of an animation curve: the value at a time and the slopes (value per unit of time)
// with which the curve arrives at the key and leaves it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A keyframed float curve. Between two keys it is the cubic Hermite spline through both values
// with the leaving key's outTangent and the arriving key's inTangent; before the first key it
// holds the first value and after the last key the last value. Its keys are always valid: at most
// kMaxKeys, every number finite and the times strictly increasing.
class AnimationCurve {
 public:
  static constexpr std::size_t kMaxKeys = 4096;

  AnimationCurve() = default;
  // Throws std::invalid_argument with CheckKeys's reason for keys that make no curve.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // From (timeStart, valueStart) to (timeEnd, valueEnd) with flat tangents at both ends, so the
  // curve eases in and out; timeEnd must be later than timeStart.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Why keys can't make a curve ("keys[2].time 1 is not after keys[1].time 3"); empty when they can.
  static std::string CheckKeys(std::span<const Keyframe> keys);

  // The curve's value at time; 0 for a curve without keys and NaN for a NaN time.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  // Times of the first and last keys; throw std::logic_error for a curve without keys.
  float firstKeyTime() const;
  float lastKeyTime() const;

  // A curve file: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]}
  // (tangents default to 0); it must hold at least one key.
  static std::shared_ptr<AnimationCurve> LoadAsset(const std::string& path);

  bool operator==(const AnimationCurve&) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace kestrune::engine
