/*
 * Hands the position lists on each node's object to the generator utilities. Each list is looked
 * up separately, so an object may carry both, one or neither.
 */
#include "scenes/setup/setup_generate_positions.h"

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_1d_generator.h"
#include "geometry/components/positions/position_2d.h"
#include "scenes/setup/setup_node_run.h"

namespace kestrune {

void Setup_GeneratePositions::SetupSys::OnUpdate() {
  ForEachSetupNode<Setup_GeneratePositions>([](Setup_GeneratePositions& node) {
    if (auto* list = node.GetComponent<Position2DList>())
      Position2DGeneratorUtils::Generate(node.gameObject(), &list->positions);
    // An exception from the 2D step leaves the lambda, so this node's 1D list is then not filled,
    // while other nodes still run.
    if (auto* list = node.GetComponent<Position1DList>())
      Position1DGeneratorUtils::Generate(node.gameObject(), list->positions);
  });
}

template void engine::ComponentRegistry::Register<Setup_GeneratePositions>();
template void SystemRegistry::Register<Setup_GeneratePositions::SetupSys>(std::string_view);

}  // namespace kestrune
