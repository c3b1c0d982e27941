#include "logic/conditions/condition_slots.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "characters/slots/slot.h"
#include "engine/platform/log.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "logic/conditions/bool_filters.h"
#include "logic/conditions/condition_consumers.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

// Two slots in a group and a pool of kids to put in them. The group's slot list is written by
// hand here (its filling on enable belongs to the characters).
class ConditionSlotsTest : public ConditionsFixture {
 protected:
  void SetUp() override {
    ConditionsFixture::SetUp();
    engine::GameObject& kid = Make("KidTemplate");
    kid.SetActive(false);
    pool = std::make_shared<ObjectPoolInstantiator>();
    pool->SetTemplate({{}, &kid});
    pool->containerTransform = &Make("Pool");
    groupObject = &Make("Slots");
    for (Slot*& slot : slots) slot = &engine::GameObject::Create("Slot", *groupObject).AddComponent<Slot>();
    group = &groupObject->AddComponent<SlotGroup>();
    group->spawnSlots = {slots[0], slots[1]};
  }
  engine::GameObject& Kid() { return pool->Create(nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0)); }

  std::shared_ptr<ObjectPoolInstantiator> pool;
  engine::GameObject* groupObject = nullptr;
  SlotGroup* group = nullptr;
  Slot* slots[2] = {};
};

// Both conditions read a kid back in its pool as gone, and the same kid out again for another
// place does not fill the slot it left.
TEST_F(ConditionSlotsTest, EmptyConditionsFollowTheSlotsContent) {
  engine::GameObject& all = BoolObject("AllEmpty");
  all.AddComponent<Condition_FromSlotsEmpty>().slotGroup = groupObject;
  engine::GameObject& first = BoolObject("FirstEmpty");
  first.AddComponent<Condition_FromSlotEmpty>().slotObject = &slots[0]->gameObject();
  const auto expect = [&](bool allEmpty, bool firstEmpty, const char* step) {
    Frame();
    EXPECT_EQ(IsTrue(all), allEmpty) << step;
    EXPECT_EQ(IsTrue(first), firstEmpty) << step;
  };
  expect(true, true, "nothing in either");
  engine::GameObject& kid = Kid();
  SlotUtils::SetContent(*slots[1], &kid);
  expect(false, true, "a kid in the second");
  pool->Destroy(&kid);
  expect(true, true, "the kid went back to its pool");
  engine::GameObject& again = Kid();
  ASSERT_EQ(&again, &kid);  // the pool hands the same object out again
  expect(true, true, "the same kid out again for someone else");
  SlotUtils::SetContent(*slots[0], &again);
  expect(false, false, "the kid put in the first slot");

  group->spawnSlots.clear();
  expect(true, false, "a group without slots is all empty");
}

TEST_F(ConditionSlotsTest, OpenSlotFollowsTheBoolEveryFrame) {
  engine::GameObject& node = BoolObject("Opener");
  DefaultBoolValue& source = node.AddComponent<DefaultBoolValue>();
  node.AddComponent<GameplayConditionToOpenSlot>().slotObject = &slots[0]->gameObject();
  for (const bool open : {false, true, false}) {
    source.isTrue = open;
    slots[0]->isOpen = !open;
    Frame();
    EXPECT_EQ(slots[0]->isOpen, open);
  }
  EXPECT_TRUE(slots[1]->isOpen);
}

// A reference that names nothing, or an object without the component, names node and field.
TEST_F(ConditionSlotsTest, MissingSlotsAreNamedErrors) {
  engine::GameObject& plain = Make("Plain");
  const struct {
    std::function<void()> wire;
    std::string message;
  } rows[] = {
      {[&] { BoolObject("A").AddComponent<Condition_FromSlotsEmpty>(); }, "Condition_FromSlotsEmpty on 'A': slotGroup is not set"},
      {[&] { BoolObject("B").AddComponent<Condition_FromSlotEmpty>().slotObject = &plain; }, "slotObject 'Plain' has no Slot"},
      {[&] { BoolObject("C").AddComponent<GameplayConditionToOpenSlot>().slotObject = &plain; },
       "GameplayConditionToOpenSlot on 'C': slotObject 'Plain' has no Slot"},
  };
  for (const auto& row : rows) {
    row.wire();
    engine::LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.message)) << row.message;
  }
}

}  // namespace
}  // namespace kestrune::testing
