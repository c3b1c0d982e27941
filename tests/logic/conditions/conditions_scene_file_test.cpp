/*
 * Loads condition components from scene JSON and checks both outcomes: a well-formed file yields
 * components with the written field values and resolved references, and malformed fields are
 * refused. Component types are registered in SetUp, before any test writes a file and loads it. No
 * frame is run here, so only loading is tested, not what the conditions compute.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "logic/conditions/bool_filters.h"
#include "logic/conditions/condition_compare.h"
#include "logic/conditions/condition_consumers.h"
#include "logic/conditions/conditions_systems.h"
#include "logic/conditions/gameplay_condition_group.h"
#include "scenes/values/int_value.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class ConditionsSceneFileTest : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterScenesComponents();
    RegisterConditionsComponents();
  }
};

TEST_F(ConditionsSceneFileTest, ConditionsLoadFromScenesAndBadFieldsAreRefused) {
  // References go by id and may point forward: "Enough" (2) names object 3 before the file reaches
  // it. Object 1 has no BoolValue but is still accepted as a group source at load.
  Write(R"({"objects": [
    {"id": 1, "name": "Count", "components": [{"type": "IntValue", "value": 3}]},
    {"id": 2, "name": "Enough", "components": [{"type": "BoolValue"},
      {"type": "Condition_CompareIntValue", "value1Source": {"ref": 1}, "value2": 2, "compareType": "GreaterOrEqual"},
      {"type": "BoolValueDelayed", "sourceObject": {"ref": 3}, "delay": 0.5}]},
    {"id": 3, "name": "All", "components": [{"type": "BoolValue"},
      {"type": "GameplayConditionGroup", "sources": [{"ref": 2}, {"ref": 1}]},
      {"type": "GameplayConditionToComponentEnabledState", "invertActivation": true, "targetObject": {"ref": 1}}]}]})");
  engine::Scene& scene = Load();
  // Searches root objects only, which is enough because the scene is flat; an unknown name gives
  // null, hence the ASSERT before the pointers are used.
  auto find = [&scene](const std::string& name) -> engine::GameObject* {
    for (engine::GameObject* root : scene.roots())
      if (root->name() == name) return root;
    return nullptr;
  };
  const engine::GameObject* enough = find("Enough");
  const engine::GameObject* all = find("All");
  ASSERT_TRUE(enough && all);
  const auto* compare = enough->GetComponent<Condition_CompareIntValue>();
  EXPECT_EQ(compare->compareType, Condition_CompareIntValue::CompareType::GreaterOrEqual);
  EXPECT_EQ(compare->value1Source.get(), find("Count"));
  EXPECT_EQ(enough->GetComponent<BoolValueDelayed>()->delay, 0.5f);
  EXPECT_EQ(all->GetComponent<GameplayConditionGroup>()->sources.size(), 2u);
  // The file refers to object 1, yet the field resolves to a component on it, here its IntValue.
  EXPECT_EQ(all->GetComponent<GameplayConditionToComponentEnabledState>()->targetObject.get(),
            static_cast<engine::Component*>(find("Count")->GetComponent<IntValue>()));

  // Each row pairs one bad component with the field at fault. The ref 9 row fails because the
  // wrapper below holds a single object, with id 1.
  const Refusal<> cases[] = {
      {R"({"type": "BoolValueDelayed", "delay": -1})", "delay"},
      {R"({"type": "BoolValueDelayed", "delay": "NaN"})", "delay"},
      {R"({"type": "Condition_CompareFloatValue", "compareType": "Between"})", "compareType"},
      {R"({"type": "Condition_AllCharactersAreInState", "state": "Flying"})", "state"},
      {R"({"type": "Condition_CharactersOnScreenHaveNoIntent", "threshold": 2})", "threshold"},
      {R"({"type": "GameplayConditionToActionRequest", "maxFinishCount": -2})", "maxFinishCount"},
      {R"({"type": "GameplayConditionToFloat", "trueValue": "Infinity"})", "trueValue"},
      {R"({"type": "GameplayConditionGroup", "sources": [{"ref": 9}]})", "sources"},
      {R"({"type": "ActionStartCountToInt", "mode": "Both"})", "mode"},
  };
  // Every row is wrapped in its own one-object scene, so a refusal can only come from that row's
  // component.
  ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune::testing
