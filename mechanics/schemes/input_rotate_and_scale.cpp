/*
 * Reads the pointer's world position as polar coordinates about the origin and writes them to a
 * RotateAndScalePositions on another object, as an angle in degrees and a clamped scale. The event
 * type is not checked, so a press, a release or any other event whose handle has a position
 * updates both values.
 */
#include "mechanics/schemes/input_rotate_and_scale.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "geometry/components/positions/position_2d.h"
#include "input/handles/input_handle_state.h"

namespace kestrune {

void Input_RotateAndScale::DescribeFields(engine::FieldSet<Input_RotateAndScale>& f) {
  f.Add("rotateAndScaleObject", &Input_RotateAndScale::rotateAndScaleObject)
      .Add("scaleMultiplier", &Input_RotateAndScale::scaleMultiplier, {-1e3, 1e3})
      .Add("minScale", &Input_RotateAndScale::minScale, {-1e4, 1e4});
}

void Input_RotateAndScale::HandleInputEvent(const InputEventData& e) {
  engine::GameObject* handle = e.inputHandleObject.get();
  const auto* pointer = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
  if (!pointer) return;
  engine::GameObject* object = rotateAndScaleObject.get();
  auto* positions = object ? object->GetComponent<RotateAndScalePositions>() : nullptr;
  if (!positions)
    throw std::runtime_error(
        fmt::format("Input_RotateAndScale on '{}': rotateAndScaleObject names no RotateAndScalePositions", gameObject().name()));

  const float x = pointer->position.x;
  const float y = pointer->position.y;
  // A non-finite coordinate would spread into the angle or the scale, so the previous values are
  // kept instead.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  // atan2 of the origin is 0, so a pointer there gives angle 0 and the smallest scale.
  positions->angle = std::atan2(y, x) * (180.0f / std::numbers::pi_v<float>);
  // With the default settings a pointer at (6, 8) is 10 units out and gives 2.5, while one at (0,
  // 2) gives 0.5, which is raised to 1.
  positions->scale = std::max(minScale, std::hypot(x, y) * scaleMultiplier);
}

template void engine::ComponentRegistry::Register<Input_RotateAndScale>();

}  // namespace kestrune
