#include "mechanics/schemes/input_leave_and_remove_from_slot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "characters/movement/move_actions.h"
#include "characters/movement/step_sequence_collection.h"
#include "characters/slots/slot.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class InputLeaveAndRemoveFromSlot : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    scheme = &Scheme<Input_LeaveAndRemoveFromSlot>();
    speed = StepSequenceCollectionUtils::GetPossibleMaxSpeed(*settings->steps);
  }
  // A slot group with one slot holding c.
  Slot& SlotHolding(Character& c) {
    engine::GameObject& groupObject = Make("Slots");
    auto& group = groupObject.AddComponent<SlotGroup>();
    Slot& slot = engine::GameObject::Create("Slot", groupObject).AddComponent<Slot>();
    group.spawnSlots = {&slot};
    SlotUtils::SetContent(slot, &c.gameObject());
    scheme->slotGroup = &groupObject;
    return slot;
  }
  glm::vec2 Velocity(const Character& c) const { return Current<MoveDirectionAction>(c)->action.targetVelocity; }

  Input_LeaveAndRemoveFromSlot* scheme = nullptr;
  float speed = 0;
};

// The kid walks off at its fastest gait: along the authored angle, or away from the world
// origin; a kid on the origin gets a zero velocity, never NaN.
TEST_F(InputLeaveAndRemoveFromSlot, TheKidWalksOffAlongTheAngleOrAwayFromTheOrigin) {
  ASSERT_GT(speed, 0);
  struct Case {
    const char* label;
    glm::vec2 at;
    bool useDirection;
    float angle;
    glm::vec2 direction;
  };
  const std::vector<Case> cases = {
      {"away from the origin", {3, -4}, false, 0, {0.6f, -0.8f}},
      {"along the angle", {3, -4}, true, 90, {0, 1}},
      {"along a negative angle", {0, 0}, true, -180, {-1, 0}},
      {"on the origin", {0, 0}, false, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    scheme->useDirection = c.useDirection;
    scheme->directionAngle = c.angle;
    Character& kid = Spawn(c.at);
    scheme->HandleInputEvent(Event(InputEventType::Pressed, kid));
    ASSERT_NE(Current<MoveDirectionAction>(kid), nullptr);
    const glm::vec2 v = Velocity(kid);
    EXPECT_NEAR(v.x, c.direction.x * speed, 1e-4f);
    EXPECT_NEAR(v.y, c.direction.y * speed, 1e-4f);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  }
  EXPECT_EQ(Count(*scheme), 4);
}

// A press takes the kid out of its slot; a kid that already has an intent keeps its slot and
// its intent, and other events do nothing.
TEST_F(InputLeaveAndRemoveFromSlot, AKidWithoutIntentLeavesItsSlot) {
  Character& kid = Spawn({1, 0});
  Slot& slot = SlotHolding(kid);
  for (InputEventType other : {InputEventType::PressedOnObjectOnce, InputEventType::Touch, InputEventType::Down})
    scheme->HandleInputEvent(Event(other, kid));
  EXPECT_EQ(SlotUtils::Content(slot), &kid.gameObject());

  Character& busy = Spawn({2, 0});
  Slot& busySlot = SlotHolding(busy);
  busy.intents().Do(std::make_shared<CharacterIntent<MoveDirectionAction>>());
  const IntentPtr before = busy.intents().currentIntent();
  scheme->HandleInputEvent(Event(InputEventType::Pressed, busy));
  EXPECT_EQ(SlotUtils::Content(busySlot), &busy.gameObject());
  EXPECT_EQ(busy.intents().currentIntent(), before);

  scheme->slotGroup = slot.gameObject().parent();
  scheme->HandleInputEvent(Event(InputEventType::Pressed, kid));
  EXPECT_TRUE(SlotUtils::IsEmpty(slot));
  EXPECT_NE(Current<MoveDirectionAction>(kid), nullptr);
  EXPECT_EQ(Count(*scheme), 1);
}

// A slotGroup that names no SlotGroup (an object without one, or one destroyed) is an error
// naming the scheme.
TEST_F(InputLeaveAndRemoveFromSlot, ASlotGroupWithoutSlotsIsAnError) {
  Character& kid = Spawn({1, 0});
  engine::GameObject& gone = Make("Gone");
  for (engine::GameObject* group : {&Make("Plain"), &gone}) {
    scheme->slotGroup = group;
    if (group == &gone) engine::DestroyImmediate(gone);
    try {
      scheme->HandleInputEvent(Event(InputEventType::Pressed, kid));
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("'Input': slotGroup names no SlotGroup"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(kid.intents().currentIntent(), nullptr);
}

}  // namespace
}  // namespace kestrune
