/*
 * Assigns pointing roles within a character group by slot index. The first two slots get opposite
 * directions and enter the pointing state; later slots only have their CharacterPointingState
 * prepared, and their character state isn't reset here. The group is read afresh on each run, so
 * the roles follow its current order.
 */
#include "scenes/setup/setup_two_dir_scene.h"

#include <cstddef>
#include <glm/vec2.hpp>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_pointing.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "scenes/setup/setup_node_run.h"

namespace kestrune {

void Setup_TwoDirScene::DescribeFields(engine::FieldSet<Setup_TwoDirScene>& f) {
  f.Add("groupObject", &Setup_TwoDirScene::groupObject);
}

void Setup_TwoDirScene::SetupSys::OnUpdate() {
  ForEachSetupNode<Setup_TwoDirScene>([](Setup_TwoDirScene& node) {
    const CharacterGroup& group = RequireReferenced<CharacterGroup>(node.groupObject, node, "Setup_TwoDirScene", "groupObject");
    const glm::vec2 left{-1, 0}, right{1, 0};
    for (std::size_t i = 0; i < group.groupObjects.size(); ++i) {
      Character* character = group.groupObjects[i].get();
      // An empty slot still uses up its index: if slot 0 is empty, slot 1 still points right and
      // no other member takes over the left role.
      if (!character) continue;
      CharacterPointingState& pointing = character->pointingState.ref();
      if (i < 2) {
        CharacterPointingStateUtils::SetPointAtDirection(pointing, i == 0 ? left : right);
        CharacterStateUtils::ResetWithState<CharacterStatePointing>(*character);
      } else {
        CharacterPointingStateUtils::SetPointAtDirection(pointing, i % 2 == 1 ? right : left);
        // Comes after SetPointAtDirection so that the member ends up pointing at nothing; by then
        // slot 2 has been given left and slot 3 right.
        CharacterPointingStateUtils::SetPointAtNothing(pointing);
      }
    }
  });
}

template void engine::ComponentRegistry::Register<Setup_TwoDirScene>();
template void SystemRegistry::Register<Setup_TwoDirScene::SetupSys>(std::string_view);

}  // namespace kestrune
