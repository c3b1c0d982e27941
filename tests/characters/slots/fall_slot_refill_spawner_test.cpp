/*
 * Runs refill spawners against small slot groups and checks which slots get a kid, and when. A
 * test makes a group, ages its empty slots with EmptyFor, adds a spawner with a starting clock and
 * refill count, and runs frames; Filled then gives one character per slot, x for filled and a dot
 * for empty. Clock, count and last refill time sit on the spawner's object, so tests steer it by
 * writing them between frames. The slots looked at are those of the group made last, so EmptyFor
 * follows its MakeSlots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/slots/slot.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "engine/platform/log.h"
#include "framework/system/component_fsm.h"
#include "tests/characters/slots/slots_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
using Refill = SlotsFixture;

float& Clock(FallSlotRefillSpawner& refiller) { return refiller.GetComponent<FloatValue>()->value; }
int& Count(FallSlotRefillSpawner& refiller) { return refiller.GetComponent<SpawnCount>()->count; }

// Delays 1 and 3, three slots empty for 5 s, two refills, the clock running from 10: slot 0 at
// 10, slot 1 once the clock has moved on by the global delay, then none.
TEST_F(Refill, OneSlotPerGlobalDelayInListOrderUntilTheCountIsUsed) {
  SlotGroup& group = MakeSlots(3);
  // Longer than the slot delay of 3, so only the global delay and the count hold refills back.
  EmptyFor(5);
  FallSlotRefillSpawner& refiller = MakeRefiller(group, 10, 2);
  // An IntValue on the spawner's own object goes up by one with each refill.
  IntValue& refills = refiller.gameObject().AddComponent<IntValue>();
  struct Step {
    float clock;
    const char* filled;
    int count;
  };
  // At 10.5 only 0.5 has passed since the refill at 10, so nothing happens; at 11 the difference
  // is exactly 1, which is enough. At 14 the delay has passed again, but the count is 0.
  for (const Step step : {Step{10, "x..", 1}, Step{10.5f, "x..", 1}, Step{11, "xx.", 0}, Step{14, "xx.", 0}}) {
    Clock(refiller) = step.clock;
    RunFrames(1);
    EXPECT_EQ(Filled(), step.filled) << step.clock;
    EXPECT_EQ(Count(refiller), step.count) << step.clock;
  }
  EXPECT_EQ(refills.value, 2);
  EXPECT_EQ(refiller.lastSpawn, 11);
  // Made at its slot; the bodies of neighbouring kids have pushed each other a little since.
  EXPECT_NEAR(slots[1]->content->transform().position().x, 1, 0.25);
  EXPECT_NEAR(slots[1]->content->transform().position().y, 2, 0.25);
  EXPECT_EQ(slots[1]->content->parent(), groupObject);
}

TEST_F(Refill, NegativeCountNeverRunsOut) {
  SlotGroup& group = MakeSlots(3);
  EmptyFor(5);
  FallSlotRefillSpawner& refiller = MakeRefiller(group, 1, -1);
  // The clock reads 1, 2 and 3 in the three frames, so each frame meets the global delay exactly
  // and fills one slot.
  for (int frame = 0; frame < 3; ++frame) {
    RunFrames(1);
    Clock(refiller) += 1;
  }
  EXPECT_EQ(Filled(), "xxx");
  EXPECT_EQ(Count(refiller), -1);
  // A kid that goes back to its pool leaves its slot to be refilled in turn.
  InstantiatorUtils::Destroy(slots[1]->content.ref());
  // The clock stands at 4 and the last refill was at 3, so the global delay is already met and
  // only the slot's own delay holds this refill back.
  RunFrames(11, 0.3);
  EXPECT_EQ(Filled(), "x.x") << "not empty for the slot delay yet";
  RunFrames(2, 0.3);
  EXPECT_EQ(Filled(), "xxx");
  EXPECT_EQ(Count(refiller), -1);
}

// Which single slot a refill passes over, and why.
TEST_F(Refill, SkipsSlotsThatAreNotDue) {
  struct Row {
    const char* name;
    std::function<void(Slot&, FallSlotRefillSpawner&)> make;
    bool refilled;
  };
  // The two delays treat their limit differently: a slot empty for exactly 3 is not due yet, while
  // a clock exactly 1 past the last refill is.
  const std::vector<Row> rows = {
      {"empty for exactly the slot delay", [](Slot& s, auto&) { s.timeSinceLastActivity = 3; }, false},
      {"empty a little longer", [](Slot& s, auto&) { s.timeSinceLastActivity = 3.01f; }, true},
      {"closed", [](Slot& s, auto&) { s.isOpen = false; }, false},
      {"holding a kid", [this](Slot& s, auto&) { SlotUtils::SetContent(s, &Kid()); }, false},
      {"holding a kid that went back to its pool",
       [this](Slot& s, auto&) {
         GameObject& kid = Kid();
         SlotUtils::SetContent(s, &kid);
         InstantiatorUtils::Destroy(kid);
       },
       true},
      {"no refills left", [](Slot&, auto& r) { Count(r) = 0; }, false},
      {"the clock short of the global delay", [](Slot&, auto& r) { Clock(r) = 0.9f; }, false},
      {"the global delay since the last refill", [](Slot&, auto& r) { r.lastSpawn = Clock(r) - 1; }, true},
  };
  for (const Row& row : rows) {
    SlotGroup& group = MakeSlots(1, std::string("Slots ") + row.name);
    // Empty for 10 s, with the clock at 20 and five refills left, the slot would be refilled; the
    // row's one change decides the outcome.
    EmptyFor(10);
    FallSlotRefillSpawner& refiller = MakeRefiller(group, 20, 5, row.name);
    row.make(*slots[0], refiller);
    // Read after the row's change, so a kid placed by the row itself does not count as a refill. A
    // kid already back in its pool leaves the slot reading as empty.
    const bool heldBefore = !SlotUtils::IsEmpty(*slots[0]);
    RunFrames(1);
    EXPECT_EQ(!heldBefore && !SlotUtils::IsEmpty(*slots[0]), row.refilled) << row.name;
    // Keeps this row's spawner out of the frames that later rows run.
    refiller.gameObject().SetActive(false);
  }
}

// A broken refill spawner is reported once while it stays broken; the ones after it still run.
TEST_F(Refill, OneFailingSpawnerDoesNotStopTheOthers) {
  SlotGroup& broken = MakeSlots(1, "BrokenSlots");
  FallSlotRefillSpawner& first = MakeRefiller(broken, 10, 1, "NoClock");
  DestroyImmediate(*first.GetComponent<FloatValue>());
  SlotGroup& group = MakeSlots(2);
  EmptyFor(5);
  MakeRefiller(group, 10, 5, "Working");
  engine::LogCapture log;
  // The clock is left at 10, so the working spawner fills one slot and then waits, while the
  // broken one fails in three frames but logs a single error.
  RunFrames(3);
  EXPECT_EQ(Filled(), "x.");
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("FallSlotRefillSpawner on 'NoClock'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("FloatValue"), std::string::npos) << errors[0];
}

TEST_F(Refill, BadGroupsAndClocksAreNamed) {
  struct Row {
    const char* name;
    std::function<void(FallSlotRefillSpawner&)> breakIt;
    std::string message;
  };
  // NaN has its own row because every ordered comparison with it is false, so a delay check alone
  // could not tell a broken clock from a valid one.
  const std::vector<Row> rows = {
      {"NoGroup", [](auto& r) { r.slotGroupObject = nullptr; }, "slotGroupObject of NoGroup names no object"},
      {"PlainGroup", [this](auto& r) { r.slotGroupObject = &Make("Plain"); }, "needs a SlotGroup"},
      {"NoCount", [](auto& r) { DestroyImmediate(*r.template GetComponent<SpawnCount>()); }, "needs a SpawnCount"},
      {"NanClock", [](auto& r) { Clock(r) = std::numeric_limits<float>::quiet_NaN(); }, "clock is nan"},
      {"EmptyGroup", [](auto& r) { r.slotGroupObject->template GetComponent<SlotGroup>()->spawnSlots.clear(); },
       "has no slots"},
  };
  for (const Row& row : rows) {
    SlotGroup& group = MakeSlots(1, std::string("Slots") + row.name);
    EmptyFor(5);
    FallSlotRefillSpawner& refiller = MakeRefiller(group, 10, 1, row.name);
    row.breakIt(refiller);
    // A fresh capture for each row, so a message logged for an earlier row cannot satisfy this
    // one.
    engine::LogCapture log;
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.message)) << row.name;
    EXPECT_EQ(Filled(), ".") << row.name;
    refiller.gameObject().SetActive(false);
  }
}

// The kid arrives through the spawn utilities with the refill spawner's own settings: its
// CharacterSpawnSetting_State is what the kid asks for, not the default Idle.
TEST_F(Refill, KidsAskForTheSpawnersState) {
  using State = CharacterSpawnSetting_State::State;
  for (const State state : {State::Lie, State::FallFromSky}) {
    SlotGroup& group = MakeSlots(1, "Slots" + std::to_string(static_cast<int>(state)));
    EmptyFor(5);
    FallSlotRefillSpawner& refiller = MakeRefiller(group, 10, 1);
    // Added before the first frame, because the kid is spawned during that frame with the settings
    // found then.
    refiller.gameObject().AddComponent<CharacterSpawnSetting_State>().state = state;
    RunFrames(1);
    ASSERT_FALSE(SlotUtils::IsEmpty(*slots[0]));
    const ComponentFSM& fsm = slots[0]->content->GetComponent<Character>()->animationFsm.ref();
    const IState* idle = fsm.GetState<CharacterStateIdle>();
    EXPECT_NE(fsm.currentState(), idle) << static_cast<int>(state);
    // The next state is checked too, since a kid with a change to Idle still pending would pass on
    // its current state alone.
    EXPECT_NE(fsm.nextState(), idle) << static_cast<int>(state);
    // Lie must already be the current state after one frame; for FallFromSky the test only rules
    // out Idle.
    if (state == State::Lie) {
      EXPECT_EQ(fsm.currentState(), fsm.GetState<CharacterStateLie>());
    }
    refiller.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace kestrune
