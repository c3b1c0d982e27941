#pragma once

// An animation curve as an authored field: either the curve written in place,
// {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]}, or a curve file,
// {"asset": "curves/ease.json"}. Either must hold at least one key; bad keys are refused naming
// the field and the key.

#include <nlohmann/json.hpp>

#include "engine/core/files/animation_curve.h"
#include "engine/core/files/fields.h"

namespace kestrune::engine {

template <>
struct FieldCodec<AnimationCurve> {
  static void Read(const nlohmann::json& v, AnimationCurve& out, LoadContext& ctx);
};

}  // namespace kestrune::engine
