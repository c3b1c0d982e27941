/*
 * Lets pressed pointers push the sideways sway of the lines they move across. For each input's
 * network, OnUpdate picks the lines that sway, filters their events down to presses by live
 * pointers with finite values, and calls Push for them. Push finds the nearest place on the line,
 * rates how close the pointer is, and adds velocity to currState around that place, which a later
 * physics tick reads. Debug drawing shows what was hit.
 */
#include "lines/sideways/test_fluid_input_normal_physics.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/files/color.h"
#include "framework/logging/debug_extension.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_length_utils.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"
#include "lines/base/line_positions_utils.h"
#include "lines/base/line_width_utils.h"
#include "lines/input/fluid_group_lines.h"
#include "lines/input/fluid_line_input.h"
#include "lines/sideways/line_normal_physics.h"
#include "lines/simulation/line_simulation.h"

namespace kestrune {

namespace {

constexpr const char* kName = "TestFluidInputNormalPhysicsSys";
constexpr float kPushShare = 0.1f;  // of the pointer's speed across the line, per push

}  // namespace

float TestFluidInputNormalPhysicsSys::Push(const engine::GameObject& line, LineNormalPhysics& physics,
                                           glm::vec3 pointer, glm::vec3 velocity, FloatRange influenceRange,
                                           float widthPadding) {
  // All four components are required before the segment count is looked at, so a line lacking one
  // throws even when it has no segment to push.
  const auto& positions = RequireLineComponent<LinePositions>(line, kName).positions;
  const LineLength& lengths = RequireLineComponent<LineLength>(line, kName);
  const LineWidth& widths = RequireLineComponent<LineWidth>(line, kName);
  const auto& tangents = RequireLineComponent<LineTangents>(line, kName).tangents;
  const int stateCount = physics.stateCount();
  if (stateCount == 0) return 0;  // no segment, no state to push

  const glm::vec3 q(pointer.x, pointer.y, 0);
  // This one lookup result samples length, position, width and tangent alike, so they all describe
  // the same place on the line.
  const LineSegmentInfo info = LinePositionsUtils::GetClosestPointLerpData(positions, q);
  const float s = LineLerpUtils::Lerp(lengths.lengthsAlongLine, info);
  const glm::vec3 c = LineLerpUtils::LerpUnclamped(positions, info);
  const float halfWidth = LineWidthUtils::GetWidth(widths, info) / 2;
  const float closeness =
      FluidLineInputUtils::Closeness(glm::distance(glm::vec2(c), glm::vec2(q)), halfWidth, widthPadding);

  if (closeness > 0) {
    const glm::vec3 t = LineLerpUtils::Slerp(tangents, info);
    // The normal is the tangent turned a quarter clockwise: (1, 0) gives (0, -1), so a velocity of
    // (3, -2) yields 2 and motion along the line yields 0.
    const float across = glm::dot(glm::vec2(velocity), glm::vec2(t.y, -t.x));
    const float length = lengths.length;
    const auto range = LineLengthUtils::GetCellRange(length, stateCount, info.id1, info.id2,
                                                     std::max(influenceRange.min, influenceRange.max));
    // The early return for a count of zero keeps this division valid.
    const float cellSize = length / static_cast<float>(stateCount);
    for (int j = range.start; j <= range.start + range.length; ++j) {
      // Distance along the line from the segment's start to the pointer's place: with segments of
      // 2 and s = 5, segment 3 starts at 6 and is 1 away.
      const float w = FluidLineInputUtils::Influence(std::abs(cellSize * static_cast<float>(j) - s), influenceRange);
      // Added rather than assigned, so the pushes of several pointers add up. Closeness 1, weight
      // 0.5 and a crossing speed of 2 give 0.1.
      physics.currState[static_cast<std::size_t>(j)].y += closeness * w * across * kPushShare;
      if (static_cast<std::size_t>(j) < positions.size())
        DebugExtension::DebugPoint(positions[static_cast<std::size_t>(j)], {1, 1, 1, 1}, closeness * w);
    }
  }
  DebugExtension::DebugLine(q, c, closeness > 0 ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
  return closeness;
}

void TestFluidInputNormalPhysicsSys::OnUpdate() {
  ForEach<FluidLineInput>([](FluidLineInput& input) {
    const LineSimulation* network = TargetNetworkOf(input, kName);
    if (!network) return;
    for (const auto& handle : network->lineObjects) {
      engine::GameObject* line = handle.get();
      LineNormalPhysics* physics = line ? line->GetComponent<LineNormalPhysics>() : nullptr;
      // Lines without sway leave here, before an event collection is required of them.
      if (!physics) continue;
      for (const InputEventData& event : RequireLineComponent<InputEventCollection>(*line, kName).events) {
        if (event.type != InputEventType::Pressed) continue;
        engine::GameObject* pointer = event.inputHandleObject.get();
        if (!pointer) continue;
        const auto& state = RequireLineComponent<InputHandlePositionState>(*pointer, kName);
        // A pointer that is not (yet) a place must not spread NaN into the states.
        if (!std::isfinite(state.position.x) || !std::isfinite(state.position.y) || !std::isfinite(state.velocity.x) ||
            !std::isfinite(state.velocity.y))
          continue;
        Push(*line, *physics, state.position, state.velocity, input.influenceRange, input.widthPadding);
      }
    }
  });
}

template void SystemRegistry::Register<TestFluidInputNormalPhysicsSys>(std::string_view);

}  // namespace kestrune
