/*
 * Copies object trees with Instantiate, from a loaded template and from a live object, and checks
 * where the references in the copy point. A reference to something inside the copied tree must
 * move to its counterpart in the copy, while one to an object outside it stays as it was. The last
 * test covers parents that are refused.
 */
#include <gtest/gtest.h>

#include "engine/core/scenes/instantiate.h"
#include "engine/core/files/resources.h"
#include "tests/engine/core/test_types.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::engine {
namespace {

using testing::Everything;

class InstantiateTest : public kestrune::testing::EngineFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the types and the asset root must then be in place before
    // a test loads a template.
    EngineFixture::SetUp();
    testing::RegisterTestTypes();
    Resources::SetRoot(KESTRUNE_TEST_DATA_DIR);
  }
};

TEST_F(InstantiateTest, TemplateCopiesRemapInternalReferences) {
  TemplateRef pair = Resources::Load<Template>("templates/pair.json");
  GameObject& a = Instantiate(*pair);
  // A second copy shows whether references stay within their own copy: b's target has to be b's
  // child, not a's.
  GameObject& b = Instantiate(*pair);
  ASSERT_EQ(a.childCount(), 1);
  GameObject& inner = a.GetChild(0);
  auto* root = a.GetComponent<Everything>();
  EXPECT_EQ(root->target.get(), &inner);
  EXPECT_EQ(root->peer.get(), inner.GetComponent<Everything>());
  // The inner object points back at the root, so the references form a loop and must be remapped
  // both up and down the tree.
  EXPECT_EQ(inner.GetComponent<Everything>()->target.get(), &a);
  EXPECT_EQ(inner.GetComponent<Everything>()->count, 5);
  EXPECT_NE(&b.GetChild(0), &inner);
  EXPECT_EQ(b.GetComponent<Everything>()->target.get(), &b.GetChild(0));
  // A remapped object handle reaches the copy's components, not the prototype's.
  EXPECT_EQ(root->target.GetComponent<Everything>(), inner.GetComponent<Everything>());
  EXPECT_EQ(inner.GetComponent<Everything>()->target.GetComponent<Everything>(), root);
  EXPECT_EQ(b.GetComponent<Everything>()->target.GetComponent<Everything>(), b.GetChild(0).GetComponent<Everything>());
  EXPECT_TRUE(a.activeInHierarchy());
  EXPECT_FALSE(pair->root().activeInHierarchy());  // the prototype never runs
}

TEST_F(InstantiateTest, CopyOfLiveObjectKeepsOutsideReferences) {
  GameObject& outside = Make("Outside");
  GameObject& source = Make("Source");
  auto& e = source.AddComponent<Everything>();
  e.target = &outside;
  e.label = "copied";
  e.numbers = {4, 5};
  GameObject& copy = Instantiate(source);
  auto* c = copy.GetComponent<Everything>();
  EXPECT_EQ(c->target.get(), &outside);
  EXPECT_EQ(c->label, "copied");
  EXPECT_EQ(c->numbers, (std::vector<int>{4, 5}));
  // Outside and Source take indexes 0 and 1, so a copy appended after them has index 2.
  EXPECT_EQ(copy.GetSiblingIndex(), 2);
}

// A copy placed inside its own source would be copied again while the source is walked.
TEST_F(InstantiateTest, CopyIntoItselfIsRefused) {
  GameObject& source = Make("Source");
  GameObject& child = GameObject::Create("Child", source);
  GameObject& grandchild = GameObject::Create("Grandchild", child);
  // Covers the source itself and every depth below it, so a check of the direct parent alone would
  // not pass.
  for (GameObject* parent : {&source, &child, &grandchild}) {
    EXPECT_THROW(Instantiate(source, parent), std::invalid_argument) << parent->name();
    EXPECT_EQ(parent->childCount(), parent == &grandchild ? 0 : 1) << "nothing was added";
  }
  // Here the parent lies outside the copied tree. The one child counted is the copy of Grandchild.
  EXPECT_EQ(Instantiate(child, &source).childCount(), 1) << "a copy beside its source is fine";
}

}  // namespace
}  // namespace kestrune::engine
