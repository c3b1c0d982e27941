#pragma once

#include "physics/characters/physics_characters_systems.h"
#include "tests/characters/character_fixture.h"

namespace kestrune::testing {

// The characters' running game with the physics systems that work on characters registered.
class PhysicsCharactersFixture : public CharacterFixture {
 protected:
  void SetUp() override {
    RegisterTypesOnce({&RegisterPhysicsCharactersSystems, &RegisterPhysicsCharactersComponents});
    CharacterFixture::SetUp();
  }
  static std::string ErrorOf(auto&& action) {
    try {
      action();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

}  // namespace kestrune::testing
