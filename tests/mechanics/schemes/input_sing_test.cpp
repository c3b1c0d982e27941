#include "mechanics/schemes/input_sing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/clock.h"
#include "input/handles/input_manager.h"
#include "mechanics/interactions/singing/sing_reset_after_delay.h"
#include "mechanics/interactions/singing/sing_sequence.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/water_surface_splash.h"
#include "mechanics/schemes/input_sing_touch.h"
#include "scenes/values/last_input_time.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class InputSingTest : public testing::SchemesFixture {
 protected:
  Singer& Kid(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& kid = parent ? engine::GameObject::Create(name, *parent) : Make(name);
    return kid.AddComponent<Singer>();
  }
  // A pointer handle of the input manager, pressed or not, touching the given objects.
  void Handle(InputManager& manager, int id, bool pressed, std::initializer_list<engine::GameObject*> touched) {
    engine::GameObject& handle = Make("Handle" + std::to_string(id));
    handle.AddComponent<InputHandlePressedState>().isPointerPressed = pressed;
    auto& touch = handle.AddComponent<InputHandleTouchState>();
    for (engine::GameObject* o : touched) touch.touchedObjects.emplace_back(o);
    manager.inputHandleIds.push_back(id);
    manager.inputHandles[id] = &handle;
  }
};

// Taps sing the scheme's tune from its second tone on, with a note, and stamp the input time;
// only Up (or OutPressed while a pointer is pressed) sings.
TEST_F(InputSingTest, EachTapSingsTheNextToneWithANote) {
  auto& scheme = Scheme<Input_Sing>();
  scheme.gameObject().AddComponent<SingSequenceState>();
  auto& last = scheme.gameObject().AddComponent<LastInputTime>();
  Singer& kid = Kid("Kid");
  for (InputEventType other : {InputEventType::Pressed, InputEventType::Down, InputEventType::Click, InputEventType::OutPressed})
    scheme.HandleInputEvent(Event(other, &kid.gameObject()));
  EXPECT_FALSE(kid.isSinging);
  EXPECT_EQ(last.lastInputTime, LastInputTime::kNoInputYet);
  std::string sung;
  for (int i = 0; i < 5; ++i) {
    scheme.HandleInputEvent(Event(InputEventType::Up, &kid.gameObject()));
    sung += std::string(engine::EnumName(kid.tonePitch)) + " ";
  }
  EXPECT_EQ(sung, "C2 E2 Fx2 A1 C2 ");
  EXPECT_TRUE(kid.isSinging);
  EXPECT_TRUE(kid.showNote);
  EXPECT_EQ(last.lastInputTime, engine::Clock::time());
  scheme.HandleInputEvent(Event(InputEventType::Up, &Make("Stone")));  // no singer: nothing
}

// A released handle first in the manager's order does not keep the pressed one after it from
// singing; the touched singer takes the next tone every frame.
TEST_F(InputSingTest, TouchGoesOnPastAReleasedHandle) {
  engine::GameObject& managerObject = Make("InputManager");
  managerObject.AddComponent<InputEventCollection>();
  auto& manager = managerObject.AddComponent<InputManager>();
  auto& scheme = Scheme<Input_SingTouch>();
  scheme.gameObject().AddComponent<SingSequenceState>();
  Singer& early = Kid("Early");
  Singer& late = Kid("Late");
  Handle(manager, 1, false, {&early.gameObject()});
  Handle(manager, 2, true, {&late.gameObject()});
  scheme.OnUpdate();
  EXPECT_FALSE(early.isSinging);
  EXPECT_TRUE(late.isSinging);
  EXPECT_EQ(late.tonePitch, TonePitch::C2);
  late.showNote = false;
  scheme.OnUpdate();
  EXPECT_EQ(late.tonePitch, TonePitch::E2);
  EXPECT_FALSE(late.showNote);  // an ongoing song keeps its note flags
}

// A swimming singer is pushed under by a press (further on the press itself) and rings the water
// on the events that touch it, or whenever it sings; a hover does neither.
TEST_F(InputSingTest, ASwimmingSingerDipsAndRingsTheWater) {
  auto& scheme = Scheme<Input_Sing>();
  Singer& kid = Kid("Swimmer");
  auto& swim = kid.gameObject().AddComponent<SwimCharacterPhysics>();
  auto& splash = kid.gameObject().AddComponent<WaterSurfaceSplashState>();
  struct Case {
    InputEventType type;
    float height;  // bodyState.position after the event, from 0.25
    bool wave;
  };
  using T = InputEventType;
  for (const Case c : {Case{T::Pressed, -0.5f, false}, Case{T::Down, -1, true}, Case{T::Up, 0.25f, true},
                       Case{T::OverPressed, 0.25f, true}, Case{T::OutPressed, 0.25f, true},
                       Case{T::Click, 0.25f, false}}) {
    SCOPED_TRACE(engine::EnumName(c.type));
    swim.bodyState = {0.25f, 3.0f};
    splash.triggerWave = false;
    scheme.HandleInputEvent(Event(c.type, &kid.gameObject()));
    EXPECT_FLOAT_EQ(swim.bodyState.position, c.height);
    EXPECT_FLOAT_EQ(swim.bodyState.velocity, c.height == 0.25f ? 3.0f : 0.0f);
    EXPECT_EQ(splash.triggerWave, c.wave);
  }
}

// A finger holds a swimming singer under: 1 below the surface right under it, less further out,
// at the surface from the touch circle's edge on.
TEST_F(InputSingTest, TouchHoldsASwimmerUnderByItsDistance) {
  engine::GameObject& managerObject = Make("InputManager");
  managerObject.AddComponent<InputEventCollection>();
  auto& manager = managerObject.AddComponent<InputManager>();
  auto& scheme = Scheme<Input_SingTouch>();
  std::vector<SwimCharacterPhysics*> swimmers;
  std::vector<engine::GameObject*> objects;
  for (float x : {1.0f, 1.5f, 3.0f, 5.0f}) {
    Singer& kid = Kid("Swimmer");
    kid.gameObject().transform().SetPosition({x, 0, 0});
    swimmers.push_back(&kid.gameObject().AddComponent<SwimCharacterPhysics>());
    swimmers.back()->bodyState = {0.5f, 2.0f};
    objects.push_back(&kid.gameObject());
  }
  Handle(manager, 1, true, {objects[0], objects[1], objects[2], objects[3]});
  engine::GameObject& handle = manager.inputHandles[1].ref();
  handle.AddComponent<InputHandlePositionState>().position = {1, 0, 0};
  handle.GetComponent<InputHandleTouchState>()->touchSettings.maxTouchRadius = 2;
  scheme.OnUpdate();
  const float expected[] = {-1.0f, -0.75f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < swimmers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(swimmers[i]->bodyState.position, expected[i]);
    EXPECT_FLOAT_EQ(swimmers[i]->bodyState.velocity, 0);
  }
}

// Before any input nothing is reset, so a singer a wave or a spawn started keeps singing; from
// resetTime after the last input on, every direct child of the group stops.
TEST_F(InputSingTest, SingersStopResetTimeAfterTheLastInput) {
  engine::GameObject& choir = Make("Choir");
  Singer& a = Kid("A", &choir);
  Singer& b = Kid("B", &choir);
  auto& source = Make("Input").AddComponent<LastInputTime>();
  auto& reset = Make("Reset").AddComponent<SingResetAfterDelay>();
  reset.inputSource = &source.gameObject();
  reset.groupObject = &choir;
  SingResetAfterDelay::Sys sys;
  const float now = engine::Clock::time();
  struct Case {
    float lastInput;
    bool stillSinging;
  };
  for (const Case c : {Case{LastInputTime::kNoInputYet, true}, Case{now - 1.9f, true}, Case{now - 2, false}}) {
    SCOPED_TRACE(c.lastInput);
    a.isSinging = b.isSinging = b.showNote = true;
    source.lastInputTime = c.lastInput;
    sys.OnUpdateInstance(reset);
    EXPECT_EQ(a.isSinging, c.stillSinging);
    EXPECT_EQ(b.isSinging, c.stillSinging);
    EXPECT_EQ(b.showNote, c.stillSinging);
  }
  reset.inputSource = &Make("NoTime");
  EXPECT_THROW(sys.OnUpdateInstance(reset), std::runtime_error);
}

}  // namespace
}  // namespace kestrune
