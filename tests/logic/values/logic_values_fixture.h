/*
 * Gives tests a started game in which value nodes run. A test makes objects holding an int or a
 * float with one call, lets the systems work on them frame by frame, and reads the values back
 * from the same components.
 */
#pragma once

#include <cstdint>

#include "engine/core/objects/game_object.h"
#include "logic/values/values_systems.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/game_fixture.h"

namespace kestrune::testing {

// A running game with the value components and the value nodes' systems.
class LogicValuesFixture : public GameFixture {
 protected:
  LogicValuesFixture()
      : GameFixture({kFrameworkTypes, {nullptr, &RegisterScenesComponents},
                     {&RegisterLogicValuesSystems, &RegisterLogicValuesComponents}}) {}

  // One frame has already run when a test body begins, so the objects it makes join a game in
  // progress.
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    RunFrames(1);
  }

  engine::GameObject& MakeInt(const char* name, std::int32_t value) {
    engine::GameObject& object = Make(name);
    object.AddComponent<IntValue>().value = value;
    return object;
  }
  engine::GameObject& MakeFloat(const char* name, float value) {
    engine::GameObject& object = Make(name);
    object.AddComponent<FloatValue>().value = value;
    return object;
  }
  // The object must carry an IntValue, since the component is read without a check.
  static std::int32_t IntOf(const engine::GameObject& object) { return object.GetComponent<IntValue>()->value; }
  static float FloatOf(const engine::GameObject& object) { return object.GetComponent<FloatValue>()->value; }
};

}  // namespace kestrune::testing
