/*
 * Turns screen points into handle positions and velocities. The device step writes a screen
 * position, the raycast step projects it through the camera onto the input plane, and the position
 * step moves the handle object and updates the histories. The previous position must enter the
 * history before the raycast overwrites it, because the one-frame velocity is measured against
 * that entry. Handles driven by a transform take their position from it instead.
 */
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>

#include "engine/input/input_device.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_handle_pipeline.h"
#include "input/schemes/set_input_touch_settings.h"

namespace kestrune {

void InputHandleFromDeviceSourceSystem::OnUpdate() {
  engine::InputDevice& device = engine::Input::device();
  ForEach<InputHandleDeviceSource, InputHandleRaycastState>([&](InputHandleDeviceSource& source,
                                                                InputHandleRaycastState& raycast) {
    const std::span<const engine::Touch> touches = device.touches();
    // The mouse is read only by the mouse's own handle, and only while there are no touches;
    // otherwise the handle looks for the finger with its id. The return ends the work for this
    // handle, not for the others.
    if (source.inputId != InputHandleDeviceSource::kMouseId || !touches.empty()) {
      // A finger that is gone keeps its last screen position.
      for (const engine::Touch& touch : touches)
        if (touch.fingerId == source.inputId) raycast.screenPosition = glm::vec3(touch.position, 0.0f);
      return;
    }
    raycast.screenPosition = glm::vec3(device.mousePosition(), 0.0f);
  });
}

void InputHandlePrePositionSystem::OnUpdateInstance(InputHandlePositionState& state) {
  ValueHistoryUtils::Add(state.positionHistory, glm::vec2(state.position));
}

void InputHandleRaycastToPositionSystem::OnUpdate() {
  ForEach<InputHandleRaycastState, InputHandlePositionState>([](InputHandleRaycastState& raycast,
                                                                InputHandlePositionState& position) {
    engine::Camera* camera = raycast.raycastCamera.get();
    if (!camera) throw std::runtime_error("The input handle has no camera to cast its screen point through");
    // A camera without a view (no pixels, size 0) has no matrices to invert: the handle stays.
    if (!camera->CanView()) return;
    raycast.mouseRay = camera->ScreenPointToRay(glm::vec2(raycast.screenPosition));
    const glm::vec3 n = raycast.inputPlane.normal;
    const glm::vec3 o = raycast.mouseRay.origin;
    const glm::vec3 v = raycast.mouseRay.direction;
    const float nv = glm::dot(n, v);
    // Solves dot(n, o + v * t) + distance = 0 for t. With n (0, 0, 1), distance 0, origin (1, 2,
    // -10) and direction (0, 0, 1), t is 10 and the point (1, 2, 0). A ray parallel to the plane
    // would divide by almost zero, so it yields its origin.
    const float t = std::abs(nv) < std::numeric_limits<float>::epsilon() ? 0.0f
                                                                          : (-glm::dot(n, o) - raycast.inputPlane.distance) / nv;
    position.position = o + v * t;
  });
}

void InputHandleTransformToPositionState::Sys::OnUpdate() {
  ForEach<InputHandleTransformToPositionState, InputHandlePositionState>(
      [](InputHandleTransformToPositionState& self, InputHandlePositionState& position) {
        position.position = self.transform().position();
      });
}

void InputHandlePositionSystem::OnUpdateInstance(InputHandlePositionState& state) {
  state.transform().SetPosition(state.position);
  const glm::vec2 now(state.position);
  // The reset runs before this frame's values are added. It leaves the current position in the
  // history twice, so the velocity of this frame comes out as zero rather than as a jump from the
  // old place.
  if (state.requirePositionReset) {
    ValueHistoryUtils::Clear(state.positionDtHistory);
    ValueHistoryUtils::Clear(state.positionHistory);
    // A new press starts with no speed of its own: the smoothed velocity takes the largest of
    // these, so an earlier press's speeds must go too.
    ValueHistoryUtils::Clear(state.velocityHistory);
    ValueHistoryUtils::Add(state.positionHistory, now);
    state.requirePositionReset = false;
  }
  ValueHistoryUtils::Add(state.positionHistory, now);
  ValueHistoryUtils::Add(state.positionDtHistory, engine::Clock::deltaTime());
  // Moving from x 2 to x 3 in a frame of 0.02 seconds gives 50 units per second.
  const glm::vec2 velocity = InputHandlePositionUtils::GetVelocityFromPositionHistory(state, 1);
  state.velocity = glm::vec3(velocity, 0.0f);
  ValueHistoryUtils::Add(state.velocityHistory, velocity);
}

glm::vec2 InputHandlePositionUtils::GetVelocityFromPositionHistory(const InputHandlePositionState& p, int frameCount) {
  const int count = p.positionHistory.valueCount;
  const float time = ValueHistoryUtils_Float::GetCumulative(p.positionDtHistory, frameCount);
  // Written as a negation so that a NaN time is refused along with zero and negative ones.
  if (!(time > 0) || count == 0) return glm::vec2(0.0f);
  // A short history is measured from its oldest entry: with 3 positions and a frameCount of 5,
  // index 2 is used.
  const int older = std::min(count - 1, frameCount);
  return (ValueHistoryUtils::GetValue(p.positionHistory, 0) - ValueHistoryUtils::GetValue(p.positionHistory, older)) / time;
}

glm::vec2 InputHandlePositionUtils::GetSmoothVelocityWithMaxMagnitude(const InputHandlePositionState& p, int frameCount) {
  const glm::vec2 velocity = GetVelocityFromPositionHistory(p, frameCount);
  const float length = glm::length(velocity);
  // Too short to have a usable direction; dividing by a zero length would give NaN.
  if (length < 0.00001f) return glm::vec2(0.0f);
  // With a velocity of (3, 4) and a largest recorded speed of 10, the result is (6, 8).
  return velocity / length * ValueHistoryUtils_Vector2::GetMaxMagnitude(p.velocityHistory, frameCount);
}

template void SystemRegistry::Register<InputHandleFromDeviceSourceSystem>(std::string_view);
template void SystemRegistry::Register<InputHandlePrePositionSystem>(std::string_view);
template void SystemRegistry::Register<InputHandleRaycastToPositionSystem>(std::string_view);
template void SystemRegistry::Register<InputHandlePositionSystem>(std::string_view);

}  // namespace kestrune
