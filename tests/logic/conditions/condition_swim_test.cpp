#include "logic/conditions/condition_swim.h"

#include <gtest/gtest.h>

#include <vector>

#include "logic/conditions/bool_filters.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

using State = SwimCharacterState::State;

class ConditionSwimTest : public ConditionsFixture {
 protected:
  // A pond whose swimmers are in the given states; the last one inside a child of the pond.
  engine::GameObject& Pond(const std::vector<State>& states) {
    engine::GameObject& pond = Make("Pond");
    engine::GameObject& cove = engine::GameObject::Create("Cove", pond);
    for (std::size_t i = 0; i < states.size(); ++i) {
      engine::GameObject& parent = i + 1 == states.size() ? cove : pond;
      engine::GameObject::Create("Swimmer", parent).AddComponent<SwimCharacterState>().currentState = states[i];
    }
    return pond;
  }
};

// Enough swimmers, all in the state when requireAll; without requireAll any state does; inactive
// objects are not counted.
TEST_F(ConditionSwimTest, SwimStateCountsTheGroupsSwimmers) {
  struct Row {
    std::vector<State> states;
    int minCount;
    bool requireAll;
    bool holds;
  };
  const Row rows[] = {{{State::Diving, State::Diving}, 2, true, true},
                      {{State::Diving, State::Swimming}, 1, true, false},
                      {{State::Swimming}, 1, false, true},
                      {{State::Diving}, 2, true, false},
                      {{}, 0, true, true},
                      {{}, 1, false, false}};
  for (const Row& row : rows) {
    engine::GameObject& pond = Pond(row.states);
    engine::GameObject& bool_ = BoolObject("Dived");
    auto& c = bool_.AddComponent<Condition_FromSwimState>();
    c.group = &pond;
    c.minCount = row.minCount;
    c.requireAll = row.requireAll;
    Frame();
    EXPECT_EQ(IsTrue(bool_), row.holds) << row.states.size() << " swimmers, at least " << row.minCount;
    engine::DestroyImmediate(bool_);
    engine::DestroyImmediate(pond);
  }
  engine::GameObject& pond = Pond({State::Diving, State::Swimming});
  engine::GameObject& bool_ = BoolObject("Dived");
  bool_.AddComponent<Condition_FromSwimState>().group = &pond;
  for (engine::GameObject* child : pond.children())
    if (child->name() == "Cove") child->SetActive(false);
  Frame();
  EXPECT_TRUE(IsTrue(bool_)) << "the swimming one is in an inactive cove";
}

// The down force on the group takes the active settings while the bool holds, else the inactive ones.
TEST_F(ConditionSwimTest, DownForceSettingsFollowTheBool) {
  engine::GameObject& pond = Make("Pond");
  auto& force = pond.AddComponent<SwimCharacterDownForce>();
  engine::GameObject& node = BoolObject("Vortex");
  auto& consumer = node.AddComponent<GameplayConditionToVortexDownForce>();
  consumer.group = &pond;
  consumer.activeSettings.distance = {1, 2};
  consumer.inactiveSettings.pressure = {0, 0};
  Frame();  // a bool without conditions is true
  EXPECT_EQ(force.settings.distance, FloatRange(1, 2));
  node.AddComponent<BoolValueInverter>();
  Frame();
  EXPECT_EQ(force.settings.pressure, FloatRange(0, 0));
  EXPECT_EQ(force.settings.distance, FloatRange(10, 20));
}

}  // namespace
}  // namespace kestrune::testing
