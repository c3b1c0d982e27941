#include "lines/sideways/test_fluid_input_normal_physics.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/color.h"
#include "framework/logging/debug_extension.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_length_utils.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"
#include "lines/base/line_positions_utils.h"
#include "lines/base/line_width_utils.h"
#include "lines/sideways/line_normal_physics.h"

namespace kestrune {

namespace {

constexpr float kPushShare = 0.1f;  // of the pointer's speed across the line, per push

// 1 up to `full`, 0 from `none` on, linear between. Where the two meet (or are reversed) it is a
// step at `full`, never a division by zero.
float Falloff(float full, float none, float value) {
  if (!(none > full)) return value <= full ? 1.0f : 0.0f;
  return Clamp01((none - value) / (none - full));
}

}  // namespace

float TestFluidInputNormalPhysicsSys::Push(const engine::GameObject& line, LineNormalPhysics& physics,
                                           glm::vec3 pointer, glm::vec3 velocity, FloatRange influenceRange,
                                           float widthPadding) {
  constexpr const char* kNeededBy = "TestFluidInputNormalPhysicsSys";
  const auto& positions = RequireLineComponent<LinePositions>(line, kNeededBy).positions;
  const LineLength& lengths = RequireLineComponent<LineLength>(line, kNeededBy);
  const LineWidth& widths = RequireLineComponent<LineWidth>(line, kNeededBy);
  const auto& tangents = RequireLineComponent<LineTangents>(line, kNeededBy).tangents;
  const int stateCount = physics.stateCount();
  if (stateCount == 0) return 0;  // no segment, no state to push

  const glm::vec3 q(pointer.x, pointer.y, 0);
  const LineSegmentInfo info = LinePositionsUtils::GetClosestPointLerpData(positions, q);
  const float s = LineLerpUtils::Lerp(lengths.lengthsAlongLine, info);
  const glm::vec3 c = LineLerpUtils::LerpUnclamped(positions, info);
  const float halfWidth = LineWidthUtils::GetWidth(widths, info) / 2;
  const float closeness = Falloff(halfWidth, halfWidth + widthPadding, glm::distance(glm::vec2(c), glm::vec2(q)));

  if (closeness > 0) {
    const glm::vec3 t = LineLerpUtils::Slerp(tangents, info);
    const float across = glm::dot(glm::vec2(velocity), glm::vec2(t.y, -t.x));
    const float length = lengths.length;
    const auto range = LineLengthUtils::GetCellRange(length, stateCount, info.id1, info.id2,
                                                     std::max(influenceRange.min, influenceRange.max));
    const float cellSize = length / static_cast<float>(stateCount);
    for (int j = range.start; j <= range.start + range.length; ++j) {
      const float w = Falloff(influenceRange.min, influenceRange.max, std::abs(cellSize * static_cast<float>(j) - s));
      physics.currState[static_cast<std::size_t>(j)].y += closeness * w * across * kPushShare;
      if (static_cast<std::size_t>(j) < positions.size())
        DebugExtension::DebugPoint(positions[static_cast<std::size_t>(j)], {1, 1, 1, 1}, closeness * w);
    }
  }
  DebugExtension::DebugLine(q, c, closeness > 0 ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
  return closeness;
}

}  // namespace kestrune
