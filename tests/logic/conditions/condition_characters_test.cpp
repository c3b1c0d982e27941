#include "logic/conditions/condition_characters.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_sitting.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/shapes/bounds_state.h"
#include "input/intents/intent_receiver.h"
#include "logic/conditions/bool_filters.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

struct TestIntent : IIntent {
  std::string ToString() const override { return "test"; }
};

using State = Condition_AllCharactersAreInState::State;

// Characters put together by hand (no character systems run): a state manager, an intent
// receiver, an out-of-screen state and a state machine with the idle, lying, seated and
// falling-from-sky states.
class ConditionCharactersTest : public ConditionsFixture {
 protected:
  struct Kid {
    Character* character;
    CharacterStateManager* manager;
    IntentReceiver* intents;
    BoundsState* bounds;
    ComponentFSM* fsm;
    std::array<IState*, 4> states;  // idle, lie, sit, fall from sky
  };

  Kid MakeKid(engine::GameObject& groupObject, CharacterGroup& group, int index) {
    engine::GameObject& o = Make("Kid" + std::to_string(index));
    o.SetParent(&groupObject);
    Kid kid{};
    // The state manager comes before the intent receiver, so it does not react to intents.
    kid.manager = &o.AddComponent<CharacterStateManager>();
    kid.intents = &o.AddComponent<IntentReceiver>();
    kid.bounds = &o.AddComponent<BoundsState>();
    kid.fsm = &o.AddComponent<ComponentFSM>();
    kid.character = &o.AddComponent<Character>();
    kid.states = {&o.AddComponent<CharacterStateIdle>(), &o.AddComponent<CharacterStateLie>(),
                  &o.AddComponent<CharacterStateSitting>(), &o.AddComponent<CharacterStateFallFromSky>()};
    group.groupObjects.emplace_back(kid.character);
    return kid;
  }

  template <class C>
  engine::GameObject& On(engine::GameObject& groupObject, const std::string& name, State state = State::Idle,
                         float threshold = 0.5f) {
    engine::GameObject& object = BoolObject(name);
    C& condition = object.AddComponent<C>();
    condition.groupObject = &groupObject;
    if constexpr (requires { condition.state; }) condition.state = state;
    if constexpr (requires { condition.threshold; }) condition.threshold = threshold;
    return object;
  }
};

TEST_F(ConditionCharactersTest, GroupConditionsOverOneTimeline) {
  engine::GameObject& groupObject = Make("Group");
  CharacterGroup& group = groupObject.AddComponent<CharacterGroup>();
  std::vector<Kid> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(MakeKid(groupObject, group, i));

  struct Column {
    engine::GameObject* node;
    const char* expected;  // one letter per step
  };
  const Column columns[] = {
      {&On<Condition_AllCharactersAreIdle>(groupObject, "AllIdle"), "TFFTTTT"},
      {&On<Condition_AllCharactersAreInState>(groupObject, "InIdle", State::Idle), "TFFFFFF"},
      {&On<Condition_AllCharactersAreInState>(groupObject, "InLie", State::Lie), "FFFTFFF"},
      {&On<Condition_AllCharactersAreInState>(groupObject, "InSit", State::Sit), "FFFFFFF"},
      {&On<Condition_AllCharactersAreInState>(groupObject, "InFallFromSky", State::FallFromSky), "FFFFFTF"},
      {&On<Condition_AllCharactersOnScreen>(groupObject, "AllOnScreen"), "TFTFTTT"},
      {&On<Condition_AnyCharactersOnScreen>(groupObject, "AnyOnScreen"), "TTTFTTT"},
      {&On<Condition_CharactersOnScreenHaveNoIntent>(groupObject, "HalfResting"), "TTFTTTT"},
      {&On<Condition_CharactersOnScreenHaveNoIntent>(groupObject, "AllResting", State::Idle, 1), "TFFTFTT"},
      {&On<Condition_AllCharactersHaveNoIntent>(groupObject, "NoIntents"), "TFFFFTT"},
  };
  // Per step and kid: idle flag, off screen, with an intent, current state (0 idle, 1 lie, 2 sit,
  // 3 fall from sky, -1 none).
  struct KidState {
    bool idle, out, intent;
    int state;
  };
  using Step = std::array<KidState, 4>;
  const Step steps[] = {
      {{{true, false, false, 0}, {true, false, false, 0}, {true, false, false, 0}, {true, false, false, 0}}},
      // Two busy kids on screen, one resting off screen, one lying: 2 of 4 rest.
      {{{true, false, true, 0}, {true, false, true, 0}, {true, true, false, 0}, {false, false, false, 1}}},
      // Only the lying kid rests.
      {{{true, false, true, 0}, {true, false, true, 0}, {true, false, true, 0}, {false, false, false, 1}}},
      // All lying, all off screen with intents: off screen counts as resting.
      {{{true, true, true, 1}, {true, true, true, 1}, {true, true, true, 1}, {true, true, true, 1}}},
      // An idle kid without a current state is in no state.
      {{{true, false, false, 0}, {true, false, false, 0}, {true, false, false, 0}, {true, false, true, -1}}},
      // All falling from the sky.
      {{{true, false, false, 3}, {true, false, false, 3}, {true, false, false, 3}, {true, false, false, 3}}},
      // Three falling, one already seated.
      {{{true, false, false, 3}, {true, false, false, 3}, {true, false, false, 3}, {true, false, false, 2}}},
  };
  std::vector<std::string> seen(std::size(columns));
  for (const Step& step : steps) {
    for (std::size_t k = 0; k < kids.size(); ++k) {
      const KidState& s = step[k];
      kids[k].manager->isIdle = s.idle;
      kids[k].bounds->state.isOut = s.out;
      if (kids[k].intents->currentIntent()) kids[k].intents->FinishCurrentIntent();
      if (s.intent) kids[k].intents->Do(std::make_shared<TestIntent>());
      // Current and requested alike, so the framework's state change leaves the state alone.
      IState* state = s.state < 0 ? nullptr : kids[k].states[s.state];
      kids[k].fsm->SetCurrentState(state);
      kids[k].fsm->SetNextState(state);
    }
    Frame();
    for (std::size_t c = 0; c < std::size(columns); ++c) seen[c] += IsTrue(*columns[c].node) ? 'T' : 'F';
  }
  for (std::size_t c = 0; c < std::size(columns); ++c) EXPECT_EQ(seen[c], columns[c].expected) << columns[c].node->name();
}

// An empty group: the "all" conditions hold, "any on screen" does not, and the state condition
// leaves the bool as the steps before it left it.
TEST_F(ConditionCharactersTest, EmptyGroups) {
  engine::GameObject& groupObject = Make("Empty");
  groupObject.AddComponent<CharacterGroup>();
  engine::GameObject& inState = On<Condition_AllCharactersAreInState>(groupObject, "InState");
  engine::GameObject& inStateDefaultFalse = On<Condition_AllCharactersAreInState>(groupObject, "InStateFalse");
  inStateDefaultFalse.AddComponent<DefaultBoolValue>().isTrue = false;
  engine::GameObject& idle = On<Condition_AllCharactersAreIdle>(groupObject, "Idle");
  engine::GameObject& all = On<Condition_AllCharactersOnScreen>(groupObject, "All");
  engine::GameObject& any = On<Condition_AnyCharactersOnScreen>(groupObject, "Any");
  engine::GameObject& resting = On<Condition_CharactersOnScreenHaveNoIntent>(groupObject, "Resting");
  engine::GameObject& noIntent = On<Condition_AllCharactersHaveNoIntent>(groupObject, "NoIntent");
  Frame();
  EXPECT_TRUE(IsTrue(inState));
  EXPECT_FALSE(IsTrue(inStateDefaultFalse));
  EXPECT_TRUE(IsTrue(idle));
  EXPECT_TRUE(IsTrue(all));
  EXPECT_FALSE(IsTrue(any));
  EXPECT_TRUE(IsTrue(resting));
  EXPECT_TRUE(IsTrue(noIntent));
}

}  // namespace
}  // namespace kestrune::testing
