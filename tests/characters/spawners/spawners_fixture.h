#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "characters/entity/character_representation.h"
#include "characters/spawning/spawn_components.h"
#include "framework/system/system_group.h"
#include "framework/system/systems_pool.h"
#include "tests/characters/character_fixture.h"

namespace kestrune::testing {

// Spawners of walk/run kids, each into a group of its own, in a running game.
class SpawnersFixture : public CharacterFixture {
 protected:
  // A complete spawner at `at` whose group object (at the origin) is groupOf(spawner).
  engine::GameObject& MakeSpawner(const std::string& name, glm::vec2 at = {0, 0}) {
    engine::GameObject& group = Make(name + "Group");
    group.AddComponent<CharacterGroup>();
    engine::GameObject& spawner = Make(name);
    spawner.transform().SetPosition({at.x, at.y, 0});
    spawner.AddComponent<SpawnInstantiatorReference>().instantiatorObject = &instantiator->gameObject();
    spawner.AddComponent<SpawnGroupTarget>().targetGroupObject = &group;
    spawner.AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::WalkRun;
    return spawner;
  }
  static engine::GameObject& GroupOf(const engine::GameObject& spawner) {
    return *spawner.GetComponent<SpawnGroupTarget>()->targetGroupObject.get();
  }
  // The x and y of each child of the spawner's group, in child order.
  static std::vector<glm::vec2> ChildPoints(const engine::GameObject& spawner) {
    std::vector<glm::vec2> points;
    for (const engine::GameObject* child : GroupOf(spawner).children())
      points.emplace_back(child->transform().position());
    return points;
  }
  void RunGroup(const char* name) {
    dynamic_cast<IUpdatableSystem&>(pool().GetOrCreateSystem(name)).OnUpdate();
  }
};

// The points in order, each within a small distance of the expected one.
inline void ExpectPoints(const std::vector<glm::vec2>& actual, const std::vector<glm::vec2>& expected,
                         const std::string& label = {}) {
  ASSERT_EQ(actual.size(), expected.size()) << label;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << label << " point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << label << " point " << i;
  }
}

}  // namespace kestrune::testing
