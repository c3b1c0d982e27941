#include "mechanics/schemes/input_lie_on_click.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "characters/entity/character_actions.h"
#include "characters/movement/move_actions.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "framework/system/component_fsm.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class InputLieOnClick : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    UseKidAnimations();
    scheme = &Scheme<Input_LieOnClick>();
    kid = &Spawn({1, 2});
    kid->stateManager->isIdle = true;
    look() = 120;
  }
  float& look() const { return kid->animationPlayerDirectionComponent.ref().lookDirectionAngle; }
  void Press() { scheme->HandleInputEvent(Event(InputEventType::Pressed, *kid)); }
  void EnterLie() {
    ComponentFSM& fsm = kid->animationFsm.ref();
    fsm.SetStateByType<CharacterStateLie>();
    ComponentFSM::ChangeStateNow(fsm);
  }

  Input_LieOnClick* scheme = nullptr;
  Character* kid = nullptr;
};

// A press on an idle kid without an intent lays it down looking along +x and counts once; a
// press that goes on over it does nothing more, nor once it lies.
TEST_F(InputLieOnClick, AnIdleKidLiesDownOnceForAHeldPress) {
  Press();
  EXPECT_NE(Current<LieAction>(*kid), nullptr);
  EXPECT_EQ(look(), 0);
  EXPECT_EQ(Count(*scheme), 1);

  Press();
  EnterLie();
  kid->intents().FinishCurrentIntent();
  kid->stateManager->isIdle = true;
  Press();
  EXPECT_EQ(Count(*scheme), 1);
  EXPECT_EQ(kid->intents().currentIntent(), nullptr);
}

// A busy kid, one with an intent, one lying, a press that is not a Pressed event or a target
// that is no character: nothing happens.
TEST_F(InputLieOnClick, OnlyIdleKidsWithoutIntentReact) {
  struct Case {
    const char* label;
    void (*prepare)(Character&);
  };
  const std::vector<Case> cases = {
      {"not idle", [](Character& c) { c.stateManager->isIdle = false; }},
      {"with an intent", [](Character& c) { c.intents().Do(std::make_shared<CharacterIntent<MoveDirectionAction>>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Character& other = Spawn({0, 0});
    other.stateManager->isIdle = true;
    c.prepare(other);
    const IntentPtr before = other.intents().currentIntent();
    scheme->HandleInputEvent(Event(InputEventType::Pressed, other));
    EXPECT_EQ(other.intents().currentIntent(), before);
  }
  EnterLie();
  Press();
  scheme->HandleInputEvent(Event(InputEventType::PressedOnObjectOnce, *kid));
  scheme->HandleInputEvent(Event(InputEventType::Pressed, &Make("Stone")));
  scheme->HandleInputEvent(Event(InputEventType::Pressed, nullptr));
  EXPECT_EQ(kid->intents().currentIntent(), nullptr);
  EXPECT_EQ(look(), 120);
  EXPECT_EQ(Count(*scheme), 0);
}

}  // namespace
}  // namespace kestrune
