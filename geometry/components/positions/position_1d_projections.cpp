/*
 * Systems that relate 2D positions to a direction: one reduces a position to its distance along
 * the direction, one turns such a distance back into a transform, and one advances a position to
 * the farthest of a list of points. Their inputs are Position1D, Position2D and Direction2D
 * components on the node's own object, except for the list, which sits on another object.
 */
#include "geometry/components/positions/position_1d_projections.h"

#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"

namespace kestrune {

void PushPositionAlongDir::DescribeFields(engine::FieldSet<PushPositionAlongDir>& f) {
  f.Add("positionListObject", &PushPositionAlongDir::positionListObject);
}

void ProjectPos2dOnDirToPos1d::Sys::OnUpdateInstance(ProjectPos2dOnDirToPos1d& node) {
  const engine::GameObject& object = node.gameObject();
  const glm::vec2 position = RequireComponent<Position2D>(object, "ProjectPos2dOnDirToPos1d").position;
  const glm::vec2 direction = RequireComponent<Direction2D>(object, "ProjectPos2dOnDirToPos1d").direction;
  // The part of the position across the direction is lost. With position (3, 4), direction (1, 0)
  // gives 3 and (2, 0) gives 6.
  RequireComponent<Position1D>(object, "ProjectPos2dOnDirToPos1d").position = glm::dot(position, direction);
}

void TransformPos1dOnDirToPos2d::Sys::OnUpdateInstance(TransformPos1dOnDirToPos2d& node) {
  engine::GameObject& object = node.gameObject();
  const float position = RequireComponent<Position1D>(object, "TransformPos1dOnDirToPos2d").position;
  const glm::vec2 direction = RequireComponent<Direction2D>(object, "TransformPos1dOnDirToPos2d").direction;
  // This is relative to the parent, not a world position. Direction (0, 1) with position 5 gives
  // (0, 5, 0).
  object.transform().SetLocalPosition(glm::vec3(direction * position, 0));
}

void PushPositionAlongDir::Sys::OnUpdateInstance(PushPositionAlongDir& node) {
  const engine::GameObject& object = node.gameObject();
  engine::GameObject& listObject = RequireObject(node.positionListObject, object, "positionListObject");
  auto& list = RequireComponent<Position2DList>(listObject, "PushPositionAlongDir.positionListObject").positions;
  const glm::vec2 direction = RequireComponent<Direction2D>(object, "PushPositionAlongDir").direction;
  glm::vec2& position = RequireComponent<Position2D>(object, "PushPositionAlongDir").position;
  // The whole point is taken, sideways part included. From (2, 0) with direction (1, 0), the
  // points (1, 5), (4, 3) and (3, 9) leave the position at (4, 3). The strict comparison keeps the
  // current position on a tie.
  for (const glm::vec2 point : list)
    if (glm::dot(point, direction) > glm::dot(position, direction)) position = point;
  // The points are used up here, so if two nodes name the same list, the second finds it empty
  // unless it was refilled in between.
  list.clear();
}

template void engine::ComponentRegistry::Register<ProjectPos2dOnDirToPos1d>();
template void engine::ComponentRegistry::Register<TransformPos1dOnDirToPos2d>();
template void engine::ComponentRegistry::Register<PushPositionAlongDir>();
template void SystemRegistry::Register<ProjectPos2dOnDirToPos1d::Sys>(std::string_view);
template void SystemRegistry::Register<TransformPos1dOnDirToPos2d::Sys>(std::string_view);
template void SystemRegistry::Register<PushPositionAlongDir::Sys>(std::string_view);

}  // namespace kestrune
