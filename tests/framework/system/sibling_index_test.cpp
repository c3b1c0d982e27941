/*
 * Checks how an object's sibling index is read, looked up and used for sorting. A child's index is
 * its place under its parent, while a root's comes from a SiblingIndex component.
 */
#include "framework/system/sibling_index.h"

#include "engine/core/objects/game_object.h"
#include "framework/logging/debug_output.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
using SiblingIndexTest = testing::EngineFixture;

TEST_F(SiblingIndexTest, ChildrenUseTheirPlaceAndRootsTheirComponent) {
  GameObject& parent = Make("Parent");
  GameObject& first = GameObject::Create("First", parent);
  GameObject& second = GameObject::Create("Second", parent);
  GameObject& numbered = Make("Numbered");
  numbered.AddComponent<SiblingIndex>().siblingIndex = 4;

  // Places count from zero, so the second child reads 1. Parent is a root without the component
  // and reads -1.
  EXPECT_EQ(SiblingIndexUtils::GetSiblingIndex(second), 1);
  EXPECT_EQ(SiblingIndexUtils::GetSiblingIndex(numbered), 4);
  EXPECT_EQ(SiblingIndexUtils::GetSiblingIndex(parent), -1);

  // Among children, 2 is past the last place and gives null. Among roots, the search goes by
  // component value, so 4 finds Numbered and 3 finds nothing.
  EXPECT_EQ(SiblingIndexUtils::GetSiblingWithId(first, 1), &second);
  EXPECT_EQ(SiblingIndexUtils::GetSiblingWithId(first, 2), nullptr);
  EXPECT_EQ(SiblingIndexUtils::GetSiblingWithId(parent, 4), &numbered);
  EXPECT_EQ(SiblingIndexUtils::GetSiblingWithId(parent, 3), nullptr);
  EXPECT_EQ(SiblingIndexUtils::GetSiblingWithId(first, -1), nullptr);
  EXPECT_EQ(SiblingIndexUtils::GetSiblingWithId(parent, -1), nullptr);  // although Parent reads -1
}

TEST_F(SiblingIndexTest, SortBySiblingIdAndGetChildren) {
  GameObject& parent = Make("Parent");
  std::vector<DebugOutput*> components;
  for (const char* name : {"A", "B", "C"}) components.push_back(&GameObject::Create(name, parent).AddComponent<DebugOutput>());
  // The swap makes the order C, B, A, so the sort has real work to do.
  std::swap(components[0], components[2]);
  SiblingIndexUtils::SortBySiblingId(components);
  EXPECT_EQ(components[0]->name(), "A");
  EXPECT_EQ(components[2]->name(), "C");

  // The list starts with an unrelated entry to show that GetChildren replaces its content: the
  // size is 3, not 4.
  std::vector<GameObject*> children{&parent};
  ComponentUtils::GetChildren(parent, children);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[1]->name(), "B");
}

}  // namespace
}  // namespace kestrune
