#include "mechanics/schemes/input_get_up_if_lying.h"

#include <gtest/gtest.h>

#include "characters/entity/character_actions.h"
#include "characters/states/character_state_lie.h"
#include "framework/system/component_fsm.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class InputGetUpIfLying : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    UseKidAnimations();
    scheme = &Scheme<Input_GetUpIfLying>();
    kid = &Spawn({0, 0});
  }
  void EnterLie() {
    ComponentFSM& fsm = kid->animationFsm.ref();
    fsm.SetStateByType<CharacterStateLie>();
    ComponentFSM::ChangeStateNow(fsm);
  }
  Input_GetUpIfLying* scheme = nullptr;
  Character* kid = nullptr;
};

// A first press on a lying kid asks it to stand (an idle intent) and counts; a standing kid and
// a press that is not the first on the kid are left alone.
TEST_F(InputGetUpIfLying, ALyingKidIsAskedToStandUp) {
  scheme->HandleInputEvent(Event(InputEventType::PressedOnObjectOnce, *kid));
  EXPECT_EQ(kid->intents().currentIntent(), nullptr);

  EnterLie();
  scheme->HandleInputEvent(Event(InputEventType::Pressed, *kid));
  EXPECT_EQ(kid->intents().currentIntent(), nullptr);
  EXPECT_EQ(Count(*scheme), 0);

  scheme->HandleInputEvent(Event(InputEventType::PressedOnObjectOnce, *kid));
  EXPECT_NE(Current<IdleAction>(*kid), nullptr);
  EXPECT_EQ(Count(*scheme), 1);
}

}  // namespace
}  // namespace kestrune
