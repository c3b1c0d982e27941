#include "mechanics/interactions/waves/wave_reactions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/movement/move_actions.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/positions/position_2d.h"
#include "logic/conditions/condition_waves.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/waves/action_create_wave.h"
#include "mechanics/interactions/waves/wave_component.h"
#include "scenes/values/action_state.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class WaveReactionsTest : public testing::SchemesFixture {
 protected:
  template <class R>
  R& WaveWith() {
    engine::GameObject& object = Make("Wave");
    object.AddComponent<WaveComponent>();
    return object.AddComponent<R>();
  }
  static WaveComponent& Of(const engine::Component& reaction) { return *reaction.GetComponent<WaveComponent>(); }
  engine::GameObject& Choir(int kids) {
    engine::GameObject& row = Make("Choir");
    for (int i = 0; i < kids; ++i) Spawn({static_cast<float>(i), 0}, &row);
    return row;
  }
};

// A sing wave shows a note only on its first singer; entries whose target can't sing are
// dropped with one warning, so the wave empties and the emptiness condition holds.
TEST_F(WaveReactionsTest, ASingWaveShowsOneNoteAndEmptiesPastTargetsThatCantSing) {
  engine::LogCapture log;
  auto& reaction = WaveWith<Wave_Sing>();
  reaction.gameObject().AddComponent<WaveDelayLinear>().speed = 100;
  engine::GameObject& choir = Choir(3);
  engine::GameObject::Create("Stone", choir).transform().SetPosition({0.5f, 0, 0});
  WaveUtils::CreateWave(Of(reaction), choir, {-1, 0}, 0);
  auto& empty = Make("Empty").AddComponent<Condition_WaveIsEmpty>();
  empty.waveObject = &reaction.gameObject();
  EXPECT_FALSE(empty.Evaluate());
  for (int i = 0; i < 10; ++i) {
    RunFrames(1);
    Wave_Sing::Sys().OnUpdateInstance(reaction);
  }
  EXPECT_TRUE(empty.Evaluate());
  int notes = 0;
  for (engine::GameObject* kid : choir.children())
    if (const Singer* singer = kid->GetComponent<Singer>()) {
      EXPECT_TRUE(singer->isSinging);
      notes += singer->showNote;
    }
  EXPECT_EQ(notes, 1);
  EXPECT_TRUE((*choir.children().begin())->GetComponent<Singer>()->showNote);  // the nearest to the source
  int dropped = 0;
  for (const std::string& line : log.Texts(engine::LogLevel::Warning)) dropped += line.find("entry is dropped") != std::string::npos;
  EXPECT_EQ(dropped, 1);
}

// An entry due in this very frame waits one frame for the walk; falling resets the character
// and lists where it falls.
TEST_F(WaveReactionsTest, WalksWaitAFrameAndFallersAreListed) {
  engine::GameObject& row = Choir(2);
  auto& walk = WaveWith<Wave_MoveToScaledPosition>();
  WaveUtils::CreateWave(Of(walk), row, {0, 0}, 0);
  Wave_MoveToScaledPosition::Sys().OnUpdateInstance(walk);
  EXPECT_EQ(Of(walk).actionWaveData.size(), 2u);
  RunFrames(1);
  Wave_MoveToScaledPosition::Sys().OnUpdateInstance(walk);
  EXPECT_TRUE(Of(walk).actionWaveData.empty());
  float x = 0;
  for (engine::GameObject* kid : row.children()) {
    const auto* walking = Current<MoveTargetAction>(*kid->GetComponent<Character>());
    ASSERT_NE(walking, nullptr);
    EXPECT_NEAR(walking->action.targetOffset.x, 0.5f * x++, 0.05f);  // half way to the origin
    EXPECT_FALSE(walking->action.targetObject);
  }

  engine::GameObject& falling = engine::GameObject::Create("FallingKids", manager->gameObject());
  falling.AddComponent<PoolInstantiatorComponent>();
  auto& fallingInstantiator = falling.AddComponent<InstantiatorComponent>();
  fallingInstantiator.template_.asset = engine::Resources::Load<engine::Template>("templates/falling_kid.json");
  manager->fallingInstantiator = &fallingInstantiator;
  RunFrames(1);

  auto& fall = WaveWith<Wave_Falling>();
  auto& fallen = fall.gameObject().AddComponent<Position2DList>();
  WaveUtils::CreateWave(Of(fall), row, {0, 0}, 0);
  engine::LogCapture log;
  Wave_Falling::Sys().OnUpdateInstance(fall);
  EXPECT_EQ(fallen.positions.size(), 2u);
  for (engine::GameObject* kid : row.children())
    EXPECT_TRUE(kid->GetComponent<ComponentFSM>()->IsInState<CharacterStateFallFromSky>());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The wave action starts its wave at a target, runs while it has entries and counts a finish.
TEST_F(WaveReactionsTest, TheWaveActionRunsUntilItsWaveHasEmptied) {
  auto& reaction = WaveWith<Wave_Sing>();
  engine::GameObject& choir = Choir(2);
  engine::GameObject& actionObject = Make("Action");
  auto& state = actionObject.AddComponent<ActionState>();
  auto& aim = actionObject.AddComponent<ActionTarget>();
  auto& action = actionObject.AddComponent<Action_CreateWave>();
  action.waveObject = &reaction.gameObject();
  Action_CreateWave::Sys sys;
  state.state = ActionState::State::Requested;
  sys.OnUpdateInstance(action);
  EXPECT_EQ(state.state, ActionState::State::Requested);  // no target yet: asked again
  aim.targetObject = &choir;
  sys.OnUpdateInstance(action);
  EXPECT_EQ(state.state, ActionState::State::Running);
  EXPECT_EQ(state.startCount, 1);
  sys.OnUpdateInstance(action);
  EXPECT_EQ(state.state, ActionState::State::Running);
  Wave_Sing::Sys().OnUpdateInstance(reaction);
  sys.OnUpdateInstance(action);
  EXPECT_EQ(state.state, ActionState::State::Idle);
  EXPECT_EQ(state.finishCount, 1);
}

// A swim-state wave brings divers up one after another, as their delays come due (0.1, 0.2 and
// 0.3 s from a source 1 unit behind the row at speed 10): each is set to appear, which the swim
// systems turn into swimming the next frame. A rock in the row is dropped, so the wave empties.
TEST_F(WaveReactionsTest, ASwimStateWaveSetsEachSwimmersTargetWhenDue) {
  using State = SwimCharacterState::State;
  engine::LogCapture log;
  auto& reaction = WaveWith<Wave_SwimState>();
  EXPECT_EQ(reaction.state, State::AppearFromDiving);
  reaction.gameObject().AddComponent<WaveDelayLinear>().speed = 10;
  engine::GameObject& pond = Make("Pond");
  std::vector<SwimCharacterState*> divers;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& kid = engine::GameObject::Create("Diver" + std::to_string(i), pond);
    kid.transform().SetPosition({static_cast<float>(i), 0, 0});
    divers.push_back(&kid.AddComponent<SwimCharacterState>());
    divers.back()->currentState = divers.back()->targetState = State::Diving;
  }
  engine::GameObject::Create("Rock", pond).transform().SetPosition({1.5f, 0, 0});
  WaveUtils::CreateWave(Of(reaction), pond, {-1, 0}, 0);
  const std::pair<int, std::string> checks[] = {{1, "DDD"}, {3, "ADD"}, {5, "SAD"}, {10, "SSS"}};
  int frame = 0;
  for (const auto& [until, expected] : checks) {
    for (; frame < until; ++frame) {
      RunFrames(1, 0.05);
      Wave_SwimState::Sys().OnUpdateInstance(reaction);
    }
    std::string got;  // D diving, A set to appear, S swimming
    for (const SwimCharacterState* d : divers)
      got += d->targetState == State::AppearFromDiving ? 'A' : d->currentState == State::Swimming ? 'S' : d->currentState == State::Diving ? 'D' : '?';
    EXPECT_EQ(got, expected) << "after " << frame << " frames";
  }
  EXPECT_TRUE(Of(reaction).actionWaveData.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace kestrune
