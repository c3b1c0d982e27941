#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "characters/groups/character_group.h"
#include "geometry/components/motion/direction_2d.h"
#include "lines/streams/lines_streams_systems.h"
#include "physics/characters/physics_characters_systems.h"
#include "tests/characters/spawners/spawners_fixture.h"

namespace kestrune::testing {

// Walk/run kids in a running game with the stream types registered.
class StreamsFixture : public SpawnersFixture {
 protected:
  void SetUp() override {
    RegisterTypesOnce({&RegisterPhysicsCharactersSystems, &RegisterPhysicsCharactersComponents});
    RegisterTypesOnce({&RegisterLinesStreamsSystems, &RegisterLinesStreamsComponents});
    SpawnersFixture::SetUp();
  }
  // A group object at `at` with a Direction2D, as a stream object carries them.
  engine::GameObject& StreamGroup(const std::string& name, glm::vec2 at, glm::vec2 direction) {
    engine::GameObject& object = Make(name);
    object.transform().SetPosition({at.x, at.y, 0});
    object.AddComponent<CharacterGroup>();
    object.AddComponent<Direction2D>().direction = direction;
    return object;
  }
  static Character& Member(const engine::GameObject& group, int i) {
    return group.GetComponent<CharacterGroup>()->groupObjects.at(i).ref();
  }
  static int Count(const engine::GameObject& group) {
    return static_cast<int>(group.GetComponent<CharacterGroup>()->groupObjects.size());
  }
};

}  // namespace kestrune::testing
