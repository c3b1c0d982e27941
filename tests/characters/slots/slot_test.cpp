#include <gtest/gtest.h>

#include <string>

#include "characters/slots/slot.h"
#include "characters/slots/spawn_character_in_slots_setup.h"
#include "engine/platform/log.h"
#include "tests/characters/slots/slots_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
using Slots = SlotsFixture;

// Depth first with the group's own object first; slots below an inactive object are left out;
// each enable looks again.
TEST_F(Slots, GroupFindsItsSlotsInHierarchyOrderOnEachEnable) {
  GameObject& root = Make("Root");
  root.SetActive(false);
  Slot& own = root.AddComponent<Slot>();
  GameObject& a = GameObject::Create("A", root);
  Slot& a1 = a.AddComponent<Slot>();
  Slot& a2 = GameObject::Create("A1", a).AddComponent<Slot>();
  GameObject& hidden = GameObject::Create("Hidden", root);
  hidden.SetActive(false);
  GameObject::Create("BelowHidden", hidden).AddComponent<Slot>();
  Slot& b = GameObject::Create("B", root).AddComponent<Slot>();
  SlotGroup& group = root.AddComponent<SlotGroup>();
  root.SetActive(true);
  const auto listed = [&] {
    std::vector<const Slot*> out;
    for (const auto& handle : group.spawnSlots) out.push_back(handle.get());
    return out;
  };
  EXPECT_EQ(listed(), (std::vector<const Slot*>{&own, &a1, &a2, &b}));

  hidden.SetActive(true);
  EXPECT_EQ(listed().size(), 4u) << "a slot that shows up later waits for the next enable";
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_EQ(listed().size(), 5u);
}

TEST_F(Slots, GroupWithoutSlotsIsANamedError) {
  engine::LogCapture log;
  GameObject& object = Make("Shelf");
  GameObject::Create("Plain", object);
  object.AddComponent<SlotGroup>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SlotGroup on 'Shelf' has no slots")) << log.Count(engine::LogLevel::Error);
}

// A slot reads a kid back in its pool as empty, and the same kid out again elsewhere does not
// fill the slot it left; its empty time grows from the frame in which it is found empty.
TEST_F(Slots, PooledContentCountsAsEmptyAndItsReuseFillsNothing) {
  MakeSlots(2);
  GameObject& kid = Kid();
  SlotUtils::SetContent(*slots[0], &kid);
  slots[0]->timeSinceLastActivity = 7;
  slots[1]->timeSinceLastActivity = 1;
  RunFrames(1, 0.25);
  EXPECT_EQ(slots[0]->timeSinceLastActivity, 0);
  EXPECT_FLOAT_EQ(slots[1]->timeSinceLastActivity, 1.25f);

  InstantiatorUtils::Destroy(kid);
  EXPECT_EQ(Filled(), "..");
  RunFrames(1, 0.25);
  EXPECT_FLOAT_EQ(slots[0]->timeSinceLastActivity, 0.25f);
  EXPECT_EQ(slots[0]->content.get(), nullptr) << "the stale content is let go";

  // Returned and handed out again within one frame, before any slot system looked.
  GameObject& next = Kid();
  SlotUtils::SetContent(*slots[0], &next);
  InstantiatorUtils::Destroy(next);
  GameObject& again = Kid();
  ASSERT_EQ(&again, &next);
  SlotUtils::SetContent(*slots[1], &again);
  EXPECT_EQ(Filled(), ".x");
  RunFrames(1, 0.25);
  EXPECT_EQ(slots[0]->content.get(), nullptr);
  EXPECT_EQ(slots[1]->content.get(), &again);
}

TEST_F(Slots, RemoveFromSlotEmptiesOnlyTheFirstSlotStillHoldingTheObject) {
  SlotGroup& group = MakeSlots(3);
  GameObject& kid = Kid();
  GameObject& other = Kid();
  struct Row {
    const char* name;
    GameObject* contents[3];
    const GameObject* removed;
    const char* after;
  };
  const Row rows[] = {
      {"two slots holding it", {&kid, &kid, &other}, &kid, ".xx"},
      {"an object no slot holds", {&other, nullptr, &other}, &kid, "x.x"},
      {"the only holder is last", {nullptr, &other, &kid}, &kid, ".x."},
  };
  for (const Row& row : rows) {
    for (int i = 0; i < 3; ++i) SlotUtils::SetContent(*slots[i], row.contents[i]);
    SlotGroupUtils::RemoveFromSlot(group, *row.removed);
    EXPECT_EQ(Filled(), row.after) << row.name;
  }

  // The kid left slot 0 for its pool and came back out into slot 2: removing it empties slot 2.
  SlotUtils::SetContent(*slots[0], &kid);
  InstantiatorUtils::Destroy(kid);
  GameObject& again = Kid();
  ASSERT_EQ(&again, &kid);
  SlotUtils::SetContent(*slots[2], &again);
  SlotUtils::SetContent(*slots[1], &other);
  SlotGroupUtils::RemoveFromSlot(group, again);
  EXPECT_EQ(Filled(), ".x.");
}

// One kid at each target at scene set-up; a target with a Slot holds its kid, one without still
// gets one.
TEST_F(Slots, SetupSpawnerFillsItsTargets) {
  MakeSlots(2);
  GameObject& bare = Make("Bare");
  bare.transform().SetPosition({5, -1, 0});
  GameObject& spawner = MakeSpawner("SlotSpawner");
  spawner.AddComponent<SpawnCharacterInSlots_Setup>().targetSlots = {&slots[1]->gameObject(), &bare, &slots[0]->gameObject()};
  RunGroup("SetupSceneSystems");
  ASSERT_EQ(groupObject->childCount(), 3);
  EXPECT_EQ(Filled(), "xx");
  EXPECT_EQ(slots[1]->content->transform().position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(slots[0]->content->transform().position(), glm::vec3(0, 2, 0));
  EXPECT_EQ(groupObject->GetChild(1).transform().position(), glm::vec3(5, -1, 0));
  RunFrames(1);
  EXPECT_EQ(slots[0]->timeSinceLastActivity, 0);
}

TEST_F(Slots, SetupSpawnerWithAnUnsetTargetSpawnsNothing) {
  MakeSlots(1);
  GameObject& spawner = MakeSpawner("SlotSpawner");
  auto& setup = spawner.AddComponent<SpawnCharacterInSlots_Setup>();
  GameObject& gone = Make("Gone");
  setup.targetSlots = {&slots[0]->gameObject(), &gone};
  DestroyImmediate(gone);
  engine::LogCapture log;
  RunGroup("SetupSceneSystems");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpawnCharacterInSlots_Setup on 'SlotSpawner': targetSlots[1] is not set"));
  EXPECT_EQ(groupObject->childCount(), 0);
  EXPECT_EQ(Filled(), ".");
}

}  // namespace
}  // namespace kestrune
