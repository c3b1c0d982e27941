#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "framework/system/system_base.h"
#include "framework/system/systems_pool.h"
#include "scenes/setup/setup_systems.h"
#include "tests/characters/character_fixture.h"

namespace kestrune::testing {

// A running game with characters and the set-up nodes; RunSetup() runs the whole set-up group
// once, as a scene set-up does.
class SetupFixture : public CharacterFixture {
 protected:
  void SetUp() override {
    RegisterTypesOnce({&RegisterSetupSystems, &RegisterSetupComponents});
    CharacterFixture::SetUp();
  }

  void RunSetup() { dynamic_cast<IUpdatableSystem&>(pool().GetOrCreateSystem("SetupSceneSystems")).OnUpdate(); }

  // A group object with a kid at each point, in that order.
  CharacterGroup& MakeGroup(const std::vector<glm::vec2>& points, const std::string& name = "Group") {
    engine::GameObject& object = Make(name);
    auto& group = object.AddComponent<CharacterGroup>();
    for (glm::vec2 p : points) CharacterGroupUtils::ChangeGroup(Spawn(p, &object), &group);
    return group;
  }
  static Character& Member(const CharacterGroup& group, std::size_t i) { return group.groupObjects.at(i).ref(); }
};

}  // namespace kestrune::testing
