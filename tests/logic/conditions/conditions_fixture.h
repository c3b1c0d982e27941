#pragma once

#include <string>

#include "engine/core/objects/game_object.h"
#include "logic/conditions/conditions_systems.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/int_value.h"
#include "tests/support/systems_fixture.h"

namespace kestrune::testing {

// A running frame with the conditions' systems at their frame positions, driven at 0.01 s per
// frame.
class ConditionsFixture : public SystemsFixture {
 protected:
  static constexpr double kFrame = 0.01;

  void SetUp() override {
    SystemsFixture::SetUp();
    RegisterConditionsComponents();
    StartSystems([](SystemRegistry& registry) { RegisterConditionsSystems(registry); });
  }

  void Frame() { RunFrames(1, kFrame); }

  // An object carrying a BoolValue (false until the pipeline writes it).
  engine::GameObject& BoolObject(const std::string& name) {
    engine::GameObject& object = Make(name);
    object.AddComponent<BoolValue>();
    return object;
  }
  static bool IsTrue(const engine::GameObject& object) { return object.GetComponent<BoolValue>()->isTrue; }

  engine::GameObject& IntObject(const std::string& name, int value) {
    engine::GameObject& object = Make(name);
    object.AddComponent<IntValue>().value = value;
    return object;
  }
};

}  // namespace kestrune::testing
