#pragma once

#include <memory>
#include <string>

#include "characters/entity/character.h"
#include "engine/core/objects/game_object.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/schemes/schemes_systems.h"
#include "physics/characters/physics_characters_systems.h"
#include "scenes/values/int_value.h"
#include "tests/characters/character_fixture.h"

namespace kestrune::testing {

// The characters' running game with the schemes and the physics of characters registered; the
// schemes are handed events made by hand, so each rule is seen apart from the input pipeline.
class SchemesFixture : public CharacterFixture {
 protected:
  void SetUp() override {
    RegisterTypesOnce({&RegisterPhysicsCharactersSystems, &RegisterPhysicsCharactersComponents});
    RegisterTypesOnce({&RegisterSchemesSystems, &RegisterSchemesComponents});
    CharacterFixture::SetUp();
  }

  // A scheme of type T on its own object, with an IntValue counter beside it.
  template <class T>
  T& Scheme() {
    engine::GameObject& object = Make("Input");
    object.AddComponent<IntValue>();
    return object.AddComponent<T>();
  }
  static int Count(const engine::Component& scheme) { return scheme.GetComponent<IntValue>()->value; }

  // An event on target from a pointer at a world position.
  InputEventData Event(InputEventType type, engine::GameObject* target, glm::vec2 pointer = {0, 0}) {
    if (!pointer_) pointer_ = &Make("Pointer").AddComponent<InputHandlePositionState>();
    pointer_->position = {pointer.x, pointer.y, 0};
    InputEventData e;
    e.type = type;
    e.targetObject = target;
    e.inputHandleObject = &pointer_->gameObject();
    return e;
  }
  InputEventData Event(InputEventType type, Character& target) { return Event(type, &target.gameObject()); }

  // The character's current intent as an A, or null.
  template <class A>
  static const CharacterIntent<A>* Current(const Character& c) {
    return dynamic_cast<const CharacterIntent<A>*>(c.intents().currentIntent().get());
  }

 private:
  InputHandlePositionState* pointer_ = nullptr;
};

}  // namespace kestrune::testing
