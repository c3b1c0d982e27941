/*
 * Turns a 1D position along a line into a world point and tangent, and writes the result to
 * transforms, 2D positions and angles. ClearSys empties the per-line groups and AddToGroupSys
 * refills them from each object's lineObject. TransformSys then places the objects,
 * TransformApplyToPos2DSys copies x and y from the transform, and AngleFromLine::Sys samples the
 * tangent again at an offset. Clearing must come before adding, and placing before copying.
 */
#include "lines/objects/object_on_line_place.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_2d.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_length_utils.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"
#include "lines/graph/graph_node.h"
#include "lines/objects/line_graph_group_transfer.h"

namespace kestrune {

namespace {

constexpr const char* kLookup = "ObjectOnLineUtils.GetPositionAndTangent";

// With a single branch, index 1 falls back to 0: both sides of the blend are then the same line
// and the selection has no effect. The list must not be empty, since size() - 1 would wrap round
// and the access would be out of range.
engine::GameObject& Branch(const GraphNode::ObjectList& list, std::size_t index, const engine::GameObject& line) {
  engine::GameObject* branch = list[std::min(index, list.size() - 1)].get();
  if (!branch)
    throw engine::MissingReferenceError(fmt::format("{}: a neighbour of line '{}' is gone", kLookup, line.name()));
  return *branch;
}

float LengthOf(const engine::GameObject& line) { return RequireLineComponent<LineLength>(line, kLookup).length; }

}  // namespace

void AngleFromLine::DescribeFields(engine::FieldSet<AngleFromLine>& f) {
  f.Add("objectOnLine", &AngleFromLine::objectOnLine).Add("lineOffset", &AngleFromLine::lineOffset, {-1e6, 1e6});
}

void ObjectOnLineUtils::GetOwnPositionAndTangent(const engine::GameObject& lineObject, float pos, glm::vec3& position,
                                                 glm::vec3& tangent) {
  const auto& length = RequireLineComponent<LineLength>(lineObject, kLookup);
  const auto& points = RequireLineComponent<LinePositions>(lineObject, kLookup).positions;
  const auto& tangents = RequireLineComponent<LineTangents>(lineObject, kLookup).tangents;
  const LineSegmentInfo info = LineLengthUtils::GetSegmentInfoAtLength(length.lengthsAlongLine, pos);
  // Without a usable segment, or with a segment beyond the list of points, both outputs are still
  // set: the first point (the origin if there is none) and the x axis.
  if (!info.isValid() || static_cast<std::size_t>(info.id2) >= points.size()) {
    position = points.empty() ? glm::vec3(0) : points.front();
    tangent = glm::vec3(1, 0, 0);
    return;
  }
  // Unclamped, so that a position off the line is extrapolated instead of sticking to the end
  // point. A tangent list too short for the segment costs only the tangent, not the point.
  position = LineLerpUtils::LerpUnclamped(points, info);
  tangent = static_cast<std::size_t>(info.id2) < tangents.size() ? LineLerpUtils::Slerp(tangents, info) : glm::vec3(1, 0, 0);
}

void ObjectOnLineUtils::GetPositionAndTangent(const engine::GameObject& lineObject, float selectedInputLine,
                                              float selectedOutputLine, float pos, glm::vec3& position,
                                              glm::vec3& tangent) {
  const auto& node = RequireLineComponent<GraphNode>(lineObject, kLookup);
  const float length = LengthOf(lineObject);
  const engine::GameObject* a = nullptr;
  const engine::GameObject* b = nullptr;
  float pa = pos, pb = pos, s = 0;
  // At exactly the length the line itself still answers. On a line of length 10, pos 12 lies 2
  // units into both outputs.
  if (pos > length && !node.openOutputObjects.empty()) {
    a = &Branch(node.openOutputObjects, 0, lineObject);
    b = &Branch(node.openOutputObjects, 1, lineObject);
    pa = pb = pos - length;
    s = selectedOutputLine;
  } else if (pos < 0 && !node.openInputObjects.empty()) {
    a = &Branch(node.openInputObjects, 0, lineObject);
    b = &Branch(node.openInputObjects, 1, lineObject);
    // An input's end meets this line's start, so the position counts back from each input's own
    // length: pos -2 with inputs of length 10 and 6 gives 8 and 4.
    pa = LengthOf(*a) + pos;
    pb = LengthOf(*b) + pos;
    s = selectedInputLine;
  } else {
    GetOwnPositionAndTangent(lineObject, pos, position, tangent);
    return;
  }
  glm::vec3 pointA, tangentA, pointB, tangentB;
  // Only one junction is crossed: a position beyond the far end of a branch continues on that
  // branch and is not passed to its neighbours.
  GetOwnPositionAndTangent(*a, pa, pointA, tangentA);
  GetOwnPositionAndTangent(*b, pb, pointB, tangentB);
  // The blend stays between the two branches: an option beyond them (or not a number) must not
  // draw the object off both.
  s = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
  position = pointA + (pointB - pointA) * s;
  tangent = LineLerpUtils::Slerp(tangentA, tangentB, s);
}

void ObjectOnLineUtils::GetSelection(const engine::GameObject& object, float& input, float& output) {
  // Without a transfer both factors are 0, which makes the blend in GetPositionAndTangent take the
  // first branch.
  const auto* transfer = object.GetComponent<LineGraphGroupTransfer>();
  input = transfer ? transfer->inputSelectionState.selectedOption : 0;
  output = transfer ? transfer->outputSelectionState.selectedOption : 0;
}

void ObjectOnLineGroup::ClearSys::OnUpdate() {
  auto& groups = AllInstances<ObjectOnLineGroup>::list().objects;
  // clear() keeps the capacity, so refilling allocates only when a group outgrows its earlier
  // size.
  for (int i = 0; i < groups.Count(); ++i) groups[i]->mainObjects.clear();
}

void ObjectOnLine::AddToGroupSys::OnUpdate() {
  ForEach<ObjectOnLine>([](ObjectOnLine& object) {
    // An object with no line, or whose line carries no group, is left out quietly; TransformSys
    // throws when the line is missing.
    engine::GameObject* line = object.lineObject.get();
    if (auto* group = line ? line->GetComponent<ObjectOnLineGroup>() : nullptr)
      group->mainObjects.emplace_back(&object.gameObject());
  });
}

void ObjectOnLine::TransformSys::OnUpdate() {
  ForEach<ObjectOnLine, Position1D>([](ObjectOnLine& object, Position1D& pos) {
    engine::GameObject* line = object.lineObject.get();
    if (!line)
      throw engine::MissingReferenceError(
          fmt::format("ObjectOnLine.TransformSys: '{}' has no lineObject", object.gameObject().name()));
    float input = 0, output = 0;
    ObjectOnLineUtils::GetSelection(object.gameObject(), input, output);
    glm::vec3 position, tangent;
    ObjectOnLineUtils::GetPositionAndTangent(*line, input, output, pos.position, position, tangent);
    // A position that is not a number (a body gone wrong) must not reach the transform.
    if (std::isfinite(position.x + position.y + position.z)) object.transform().SetPosition(position);
  });
}

void ObjectOnLine::TransformApplyToPos2DSys::OnUpdate() {
  ForEach<ObjectOnLine, Position2D>([](ObjectOnLine& object, Position2D& pos) {
    // Reads back the transform, so an object that TransformSys did not move, because its place was
    // not finite, hands over its previous position.
    pos.position = glm::vec2(object.transform().position());
  });
}

void AngleFromLine::Sys::OnUpdate() {
  ForEach<AngleFromLine>([](AngleFromLine& angle) {
    engine::GameObject* target = angle.objectOnLine.get();
    if (!target) return;
    auto* object = target->GetComponent<ObjectOnLine>();
    auto* pos = target->GetComponent<Position1D>();
    auto* transfer = target->GetComponent<LineGraphGroupTransfer>();
    // An incomplete target leaves the rotation as it was. The transfer is required here, whereas
    // GetSelection does without it.
    if (!object || !pos || !transfer || !object->lineObject.get()) return;
    glm::vec3 point, tangent;
    ObjectOnLineUtils::GetPositionAndTangent(*object->lineObject.get(), transfer->inputSelectionState.selectedOption,
                                             transfer->outputSelectionState.selectedOption,
                                             pos->position + angle.lineOffset, point, tangent);
    // 57.29578 converts radians to degrees. A tangent along +y gives 90 - 90 = 0 and one along +x
    // gives -90, so an unrotated object matches a line running along +y.
    const float degrees = std::atan2(tangent.y, tangent.x) * 57.29578f;
    if (std::isfinite(degrees)) angle.transform().SetRotationZ(degrees - 90);
  });
}

template void engine::ComponentRegistry::Register<ObjectOnLineGroup>();
template void engine::ComponentRegistry::Register<AngleFromLine>();
template void SystemRegistry::Register<ObjectOnLine::AddToGroupSys>(std::string_view);
template void SystemRegistry::Register<ObjectOnLine::TransformSys>(std::string_view);
template void SystemRegistry::Register<ObjectOnLine::TransformApplyToPos2DSys>(std::string_view);
template void SystemRegistry::Register<ObjectOnLineGroup::ClearSys>(std::string_view);
template void SystemRegistry::Register<AngleFromLine::Sys>(std::string_view);

}  // namespace kestrune
