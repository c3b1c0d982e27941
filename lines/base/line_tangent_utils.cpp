/*
 * Finds a line's direction at a distance by turning the distance into a segment and blending that
 * segment's end tangents.
 */
#include "lines/base/line_tangent_utils.h"

#include "lines/base/line_component_lookup.h"
#include "lines/base/line_length_utils.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"

namespace kestrune {

glm::vec3 LineTangentUtils::GetTangent(const engine::GameObject& lineObj, float pos) {
  const auto& length = RequireLineComponent<LineLength>(lineObj, "LineTangentUtils.GetTangent");
  const auto& tangents = RequireLineComponent<LineTangents>(lineObj, "LineTangentUtils.GetTangent");
  // The ids found in the lengths index the tangents, so both lists must describe the same points.
  return LineLerpUtils::Slerp(tangents.tangents, LineLengthUtils::GetSegmentInfoAtLength(length.lengthsAlongLine, pos));
}

}  // namespace kestrune
