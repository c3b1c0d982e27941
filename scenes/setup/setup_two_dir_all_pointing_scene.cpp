/*
 * Puts a whole character group into the pointing state with one shared direction, {-1, 0}. For
 * each node the system resolves the group, passes over empty member handles, and gives each
 * remaining character its direction and then its state. Position in the group plays no part,
 * unlike in Setup_TwoDirScene.
 */
#include "scenes/setup/setup_two_dir_all_pointing_scene.h"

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

void Setup_TwoDirAllPointingScene::DescribeFields(engine::FieldSet<Setup_TwoDirAllPointingScene>& f) {
  f.Add("groupObject", &Setup_TwoDirAllPointingScene::groupObject);
}

void Setup_TwoDirAllPointingScene::SetupSys::OnUpdate() {
  ForEachSetupNode<Setup_TwoDirAllPointingScene>([](Setup_TwoDirAllPointingScene& node) {
    const CharacterGroup& group =
        RequireReferenced<CharacterGroup>(node.groupObject, node, "Setup_TwoDirAllPointingScene", "groupObject");
    for (const engine::Handle<Character>& member : group.groupObjects) {
      Character* character = member.get();
      if (!character) continue;
      // The direction is set before the reset so that it is already in place when the pointing
      // state starts. Each live member needs a pointingState, as ref() is called without a test.
      CharacterPointingStateUtils::SetPointAtDirection(character->pointingState.ref(), glm::vec2{-1, 0});
      CharacterStateUtils::ResetWithState<CharacterStatePointing>(*character);
    }
  });
}

template void engine::ComponentRegistry::Register<Setup_TwoDirAllPointingScene>();
template void SystemRegistry::Register<Setup_TwoDirAllPointingScene::SetupSys>(std::string_view);

}  // namespace kestrune
