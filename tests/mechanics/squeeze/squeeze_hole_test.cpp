#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "logic/conditions/bool_filters.h"
#include "logic/conditions/condition_consumers.h"
#include "logic/conditions/condition_squeeze.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "mechanics/squeeze/squeeze_hole_group_spawner.h"
#include "scenes/values/bool_value.h"
#include "tests/mechanics/squeeze/squeeze_fixture.h"

namespace kestrune {
namespace {

class SqueezeHoleTest : public testing::SqueezeFixture {
 protected:
  // The group of the wall as the frame would see it, without running the frame.
  void Refresh() { SqueezeHoleGroupFromChildrenSystem_Update{}.OnUpdateInstance(*group); }
};

// Each free hole gets a kid; an occupied one gets a second that waits behind and enters in the
// frame the first has left; the wall is empty once every kid has gone.
TEST_F(SqueezeHoleTest, TheWallRefillsAndEmpties) {
  SqueezeHole& a = Hole(-2, 0);
  SqueezeHole& b = Hole(2, 0);
  Spawner(3);
  engine::GameObject& emptyObject = Make("Empty");
  auto& empty = emptyObject.AddComponent<BoolValue>();
  emptyObject.AddComponent<Condition_HoleGroupAllEmpty>().groupObject = wall;
  RunFrames(1);
  ASSERT_NE(KidIn(a), nullptr);
  ASSERT_NE(KidIn(b), nullptr);
  RunFrames(1);
  const int waiting = (a.nextCharacter.get() ? 1 : 0) + (b.nextCharacter.get() ? 1 : 0);
  EXPECT_EQ(waiting, 1) << "the third kid waits behind one of the two";
  SqueezeHole& behind = a.nextCharacter.get() ? a : b;
  engine::GameObject* next = behind.nextCharacter.get();
  EXPECT_EQ(squeeze::SqueezeCharacterOf(*next)->positionInHole, SqueezeCharacter::PositionInHole::Next);
  EXPECT_FALSE(empty.isTrue);

  // The occupant pops out: the waiting kid enters the next frame.
  HoldAt(*KidIn(behind), -0.9f);
  RunFrames(2);
  EXPECT_EQ(Content(behind), next);
  EXPECT_EQ(behind.nextCharacter.get(), nullptr);
  EXPECT_TRUE(squeeze::SqueezeInputOf(*next)->physicsSourceObject->GetComponent<Grabbable>()->grabEnabled);

  for (SqueezeHole* hole : {&a, &b}) {
    HoldAt(*KidIn(*hole), -0.9f);
    RunFrames(2);
  }
  RunFrames(1);
  EXPECT_TRUE(empty.isTrue);
}

// The wall finds its holes again only when its subtree, its order or a hole's or wall's enabled
// state may have changed; after each such change the list is what a fresh search finds, and
// each listed hole names the wall as its group.
TEST_F(SqueezeHoleTest, TheWallsHolesFollowEveryChangeOfItsChildren) {
  struct Case {
    const char* name;
    std::function<void(std::vector<SqueezeHole*>& made)> change;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](std::vector<SqueezeHole*>&) {}},
      {"a hole is disabled", [](std::vector<SqueezeHole*>& made) { made[1]->SetEnabled(false); }},
      {"a hole's object goes inactive",
       [](std::vector<SqueezeHole*>& made) { made[2]->gameObject().SetActive(false); }},
      {"a hole moves to the front",
       [](std::vector<SqueezeHole*>& made) { made[3]->gameObject().SetAsFirstSibling(); }},
      {"a hole moves to the back", [](std::vector<SqueezeHole*>& made) { made[0]->gameObject().SetAsLastSibling(); }},
      {"a hole leaves the wall", [](std::vector<SqueezeHole*>& made) { made[1]->gameObject().SetParent(nullptr); }},
      {"a hole moves under another",
       [](std::vector<SqueezeHole*>& made) { made[0]->gameObject().SetParent(&made[2]->gameObject()); }},
      {"a hole is destroyed", [](std::vector<SqueezeHole*>& made) { engine::DestroyImmediate(made[2]->gameObject()); }},
      {"a hole is added", [this](std::vector<SqueezeHole*>&) { Hole(9, 9); }},
  };
  // The holes a search of the wall finds now: depth first, active objects, enabled holes.
  const std::function<void(const engine::GameObject&, std::vector<const SqueezeHole*>&)> search =
      [&search](const engine::GameObject& object, std::vector<const SqueezeHole*>& found) {
        if (!object.activeInHierarchy()) return;
        const auto* hole = object.GetComponent<SqueezeHole>();
        if (hole && hole->isActiveAndEnabled()) found.push_back(hole);
        for (const engine::GameObject* child : object.children()) search(*child, found);
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (engine::GameObject* child : wall->children()) engine::DestroyImmediate(*child);
    holes.clear();
    for (int i = 0; i < 4; ++i) Hole(2.0f * static_cast<float>(i), 0);
    std::vector<SqueezeHole*> made = holes;
    RunFrames(1);
    c.change(made);
    RunFrames(1);
    std::vector<const SqueezeHole*> expected, listed;
    search(*wall, expected);
    for (const auto& handle : group->holes) listed.push_back(handle.get());
    EXPECT_EQ(listed, expected);
    for (const SqueezeHole* hole : expected) EXPECT_EQ(hole->group.get(), group);
  }
}

// InOrder walks the free holes after the last one filled, wrapping; Random never takes the last
// one filled while another is free, and is uniform over the others even when the last one is
// not free.
TEST_F(SqueezeHoleTest, ThePickOfTheNextHole) {
  for (int i = 0; i < 4; ++i) Hole(2.0f * i, 0);
  SqueezeHoleGroupSpawner& spawner = Spawner(0);
  Refresh();
  spawner.mode = SqueezeHoleGroupSpawner::SelectMode::InOrder;
  holes[3]->holeSlot().isOpen = false;
  spawner.lastHole = holes[1];
  EXPECT_EQ(spawner.FindHole(), holes[2]);
  spawner.lastHole = holes[2];
  EXPECT_EQ(spawner.FindHole(), holes[0]);
  spawner.lastHole = holes[3];
  EXPECT_EQ(spawner.FindHole(), holes[0]) << "the last hole is not free: the first";

  spawner.mode = SqueezeHoleGroupSpawner::SelectMode::Random;
  engine::Random::InitState(7);
  std::map<SqueezeHole*, int> picks;
  spawner.lastHole = holes[0];
  for (int i = 0; i < 600; ++i) ++picks[spawner.FindHole()];
  EXPECT_EQ(picks.count(holes[0]), 0u);
  EXPECT_EQ(picks.count(holes[3]), 0u) << "closed";
  // Closed last hole: every free one, the last of the list too, about a third of the time.
  spawner.lastHole = holes[3];
  picks.clear();
  for (int i = 0; i < 600; ++i) ++picks[spawner.FindHole()];
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(picks[holes[i]], 150);
  }
  holes[1]->holeSlot().isOpen = holes[2]->holeSlot().isOpen = false;
  spawner.lastHole = holes[0];
  EXPECT_EQ(spawner.FindHole(), holes[0]) << "alone, the last one is taken again";
}

// maxConcurrent counts the holes closed, waiting or stuck.
TEST_F(SqueezeHoleTest, MaxConcurrentLimitsTheHolesInUse) {
  for (int i = 0; i < 4; ++i) Hole(2.0f * i, 0);
  SqueezeHoleGroupSpawner& spawner = Spawner(0);
  Refresh();
  holes[0]->holeSlot().isOpen = false;
  holes[1]->characterIsStuck = true;
  struct Case {
    int maxConcurrent;
    bool picks;
  };
  for (const Case& c : {Case{-1, true}, Case{0, false}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.maxConcurrent);
    spawner.maxConcurrent = c.maxConcurrent;
    EXPECT_EQ(spawner.FindHole() != nullptr, c.picks);
  }
}

// Stuck holes close and as many closed ones open; one already closed counts too; a stuck kid
// of a closed hole is removed late in the frame, one that is out stays.
TEST_F(SqueezeHoleTest, StuckHolesCloseAndOthersOpen) {
  for (int i = 0; i < 4; ++i) Hole(2.0f * i, 0);
  auto& close = wall->AddComponent<SqueezeHoleCloseWhenStuck>();
  close.openOtherHoles = true;
  Refresh();
  holes[2]->holeSlot().isOpen = holes[3]->holeSlot().isOpen = false;
  holes[0]->characterIsStuck = true;
  holes[2]->characterIsStuck = true;  // already closed: counts as well
  SqueezeHoleGroupOpenHolesSystem_Update{}.OnUpdateInstance(close);
  EXPECT_FALSE(holes[0]->holeSlot().isOpen);
  EXPECT_TRUE(holes[1]->holeSlot().isOpen);
  EXPECT_TRUE(holes[2]->holeSlot().isOpen) << "closed before: reopened";
  EXPECT_TRUE(holes[3]->holeSlot().isOpen);
  EXPECT_FALSE(holes[0]->holeSlot().isOpen) << "closed this frame: not reopened";
}

// The stuck condition, and the consumer that makes a hole's kids pop by themselves.
TEST_F(SqueezeHoleTest, TheStuckConditionAndTheAutoPopConsumer) {
  SqueezeHole& hole = Hole(0, 0);
  Spawner(1);
  engine::GameObject& stuckObject = Make("Stuck");
  auto& stuck = stuckObject.AddComponent<BoolValue>();
  stuckObject.AddComponent<Condition_SqueezeIsStuck>().holeObject = &hole.gameObject();
  engine::GameObject& autoObject = Make("Auto");
  auto& on = autoObject.AddComponent<BoolValue>();
  autoObject.AddComponent<DefaultBoolValue>();
  autoObject.AddComponent<GameplayConditionToAutoFlutsch>().slotObject = &hole.gameObject();
  RunFrames(2);
  EXPECT_FALSE(stuck.isTrue);
  EXPECT_FALSE(hole.autoFlutsch);
  autoObject.GetComponent<DefaultBoolValue>()->isTrue = true;
  RunFrames(1);
  EXPECT_TRUE(on.isTrue);
  EXPECT_TRUE(hole.autoFlutsch);
  RunFrames(1);
  EXPECT_TRUE(KidIn(hole)->autoFlutsch) << "the kid copies it from its hole";

  SqueezeCharacter* kid = KidIn(hole);
  HoldAt(*kid, 0.5f);
  RunFrames(2);
  HoldAt(*kid, 1.3f);
  RunFrames(1);
  EXPECT_TRUE(stuck.isTrue);
}

// A wall without holes is reported once; a wobble at an id past the list is an error naming
// the hole, and is not retried every frame.
TEST_F(SqueezeHoleTest, BadWallsAreReported) {
  engine::LogCapture log;
  Refresh();
  Refresh();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the wall has no holes"));
  SqueezeHole& hole = Hole(0, 0);
  hole.GetComponent<SqueezeAnimationId>()->id = 3;
  hole.wobble = true;
  SqueezeHoleAnimationSystem_Update wobble;
  EXPECT_THROW(wobble.OnUpdateInstance(hole), std::out_of_range);
  EXPECT_FALSE(hole.wobble);
  EXPECT_NO_THROW(wobble.OnUpdateInstance(hole));
}

}  // namespace
}  // namespace kestrune
