/*
 * Runs real frames to check that GroupItemFromTransformParent keeps the GroupItem on its own
 * object pointing at the transform parent. One test plants a wrong group and then reparents the
 * item; the other takes away the parent or the GroupItem and counts the errors logged.
 */
#include <gtest/gtest.h>

#include "characters/groups/group_item.h"
#include "characters/groups/group_item_from_transform_parent.h"
#include "engine/platform/log.h"
#include "tests/characters/characters_test_types.h"

namespace kestrune {
namespace {

class GroupItemFollowingParent : public testing::GameFixture {
 protected:
  GroupItemFollowingParent() : GameFixture(testing::CharactersTestTypes()) {}
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
  }
};

TEST_F(GroupItemFollowingParent, FollowsTheParentWhateverTheGroupSays) {
  engine::GameObject& p = Make("P");
  engine::GameObject& q = Make("Q");
  engine::GameObject& other = Make("Other");
  engine::GameObject& item = engine::GameObject::Create("Item", p);
  auto& groupItem = item.AddComponent<GroupItem>();
  item.AddComponent<GroupItemFromTransformParent>();
  // A wrong group set by hand shows that the parent wins over an existing value, not just over
  // null.
  groupItem.groupObject = &other;
  RunFrames(1);
  EXPECT_EQ(groupItem.groupObject.get(), &p);
  item.SetParent(&q);
  RunFrames(1);
  EXPECT_EQ(groupItem.groupObject.get(), &q);
}

TEST_F(GroupItemFollowingParent, ReportsAMissingParentOrGroupItemEveryFrame) {
  engine::GameObject& orphan = Make("Orphan");
  orphan.AddComponent<GroupItem>();
  orphan.AddComponent<GroupItemFromTransformParent>();
  engine::GameObject& parent = Make("Parent");
  engine::GameObject& bare = engine::GameObject::Create("Bare", parent);
  bare.AddComponent<GroupItemFromTransformParent>();
  // Both objects start switched off, so only the case under test can log: one active object over
  // two frames gives exactly two errors.
  orphan.SetActive(false);
  bare.SetActive(false);
  struct Case {
    engine::GameObject* object;
    const char* text;
  };
  for (const Case& test : {Case{&orphan, "Orphan has no transform parent"}, Case{&bare, "Bare needs a GroupItem"}}) {
    SCOPED_TRACE(test.text);
    test.object->SetActive(true);
    // Capturing starts after activation, so the count covers only the two frames.
    engine::LogCapture log;
    RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, test.text));
    test.object->SetActive(false);
  }
}

}  // namespace
}  // namespace kestrune
