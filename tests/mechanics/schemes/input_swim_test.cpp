/*
 * Feeds hand-built input events straight to the swim schemes and checks what they write into a
 * swimmer's components. Each test starts with a pond holding one swimmer, and a separate handle
 * object whose pressed flag plays the finger. A test sets that flag and the swimmer's state, calls
 * HandleInputEvent on a scheme, then reads back the target state, the body state or the wave
 * trigger. No frames are run, so the checks see only what the handler did.
 */
#include "mechanics/schemes/input_swim.h"

#include <gtest/gtest.h>

#include "characters/groups/group_filter.h"
#include "input/handles/input_handle_state.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/water_surface_splash.h"
#include "scenes/values/int_value.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using State = SwimCharacterState::State;

class InputSwim : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    pond = &Make("Pond");
    swimmer = &engine::GameObject::Create("Swimmer", *pond);
    state = &swimmer->AddComponent<SwimCharacterState>();
    physics = &swimmer->AddComponent<SwimCharacterPhysics>();
    splash = &swimmer->AddComponent<WaterSurfaceSplashState>();
    handle = &Make("Handle");
    pressed = &handle->AddComponent<InputHandlePressedState>();
  }
  // The event carries the handle object rather than the pressed flag, so a test changes pressed
  // between calls and the next event reflects it.
  InputEventData Event(InputEventType type, engine::GameObject* target) const {
    InputEventData e;
    e.type = type;
    e.targetObject = target;
    e.inputHandleObject = handle;
    return e;
  }
  engine::GameObject* pond = nullptr;
  engine::GameObject* swimmer = nullptr;
  SwimCharacterState* state = nullptr;
  SwimCharacterPhysics* physics = nullptr;
  WaterSurfaceSplashState* splash = nullptr;
  engine::GameObject* handle = nullptr;
  InputHandlePressedState* pressed = nullptr;
};

// A pressed touch on a swimming swimmer sends it down and counts; a released one, a swimmer that
// is not swimming and one outside the filter's group are left alone.
TEST_F(InputSwim, PlungeSendsASwimmingSwimmerDown) {
  engine::GameObject& schemeObject = Make("Dives");
  auto& plunge = schemeObject.AddComponent<Input_SwimPlunge>();
  auto& dives = schemeObject.AddComponent<IntValue>();
  // The swimmer was created under pond and the outsider was not, so this group admits one and
  // keeps out the other.
  schemeObject.AddComponent<GroupFilter>().groupObject = pond;
  engine::GameObject& outsider = Make("Outsider");
  auto& other = outsider.AddComponent<SwimCharacterState>();
  // The outsider is swimming too, which leaves the group as the only ground for refusing it.
  other.currentState = other.targetState = State::Swimming;

  state->currentState = state->targetState = State::Falling;
  pressed->isPointerPressed = true;
  plunge.HandleInputEvent(Event(InputEventType::Touch, swimmer));
  EXPECT_EQ(state->targetState, State::Falling);
  state->currentState = state->targetState = State::Swimming;
  pressed->isPointerPressed = false;
  plunge.HandleInputEvent(Event(InputEventType::Touch, swimmer));
  EXPECT_EQ(state->targetState, State::Swimming);
  pressed->isPointerPressed = true;
  plunge.HandleInputEvent(Event(InputEventType::Touch, &outsider));
  EXPECT_EQ(other.targetState, State::Swimming);
  plunge.HandleInputEvent(Event(InputEventType::Touch, swimmer));
  EXPECT_EQ(state->targetState, State::StartDivingDown);
  // Four events were sent and only the last met every condition, so a count of 1 also shows that
  // the three refused ones were not counted.
  EXPECT_EQ(dives.value, 1);
}

// A finger let go over a swimmer holds it just under the surface and ripples; a pressed finger
// passing over ripples; grabbing and letting go ripple.
TEST_F(InputSwim, WavesAndGrabsRippleTheWater) {
  auto& wave = Make("Ripples").AddComponent<Input_SwimWave>();
  auto& grab = Make("Grabs").AddComponent<Input_SwimGrabFeedback>();
  // Starting at 0.5 with velocity 3 makes the later -1 and 0 visible as writes by the Up event.
  physics->bodyState = {0.5f, 3};
  wave.HandleInputEvent(Event(InputEventType::Over, swimmer));
  EXPECT_FALSE(splash->triggerWave) << "a finger not pressed";
  pressed->isPointerPressed = true;
  wave.HandleInputEvent(Event(InputEventType::Over, swimmer));
  EXPECT_TRUE(splash->triggerWave);
  EXPECT_EQ(physics->bodyState.position, 0.5f);
  // Cleared by hand, or the next check would pass on the wave left over from the Over event.
  splash->triggerWave = false;
  wave.HandleInputEvent(Event(InputEventType::Up, swimmer));
  EXPECT_TRUE(splash->triggerWave);
  EXPECT_EQ(physics->bodyState.position, -1.0f);
  EXPECT_EQ(physics->bodyState.velocity, 0.0f);
  for (auto type : {InputEventType::StartGrab, InputEventType::EndGrab}) {
    splash->triggerWave = false;
    grab.HandleInputEvent(Event(type, swimmer));
    EXPECT_TRUE(splash->triggerWave);
  }
}

}  // namespace
}  // namespace kestrune
