/*
 * Tests the comparison of two handle lists as sets: what is only in the new one was added, what is
 * only in the old one was removed. Results come out in a fixed order whatever the order of the
 * inputs, and handles of destroyed objects have a rule of their own.
 */
#include "framework/collections/list_merge_utils.h"

#include "engine/core/objects/game_object.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
using H = engine::Handle<GameObject>;
using ListMergeUtilsTest = testing::EngineFixture;

TEST_F(ListMergeUtilsTest, ExtractAddedAndRemovedTable) {
  // The expected lists below stand in creation order, even where the input is reversed, as in {d,
  // b} giving {b, d}.
  H a = &Make("A"), b = &Make("B"), c = &Make("C"), d = &Make("D");
  struct Case {
    std::vector<H> newList, oldList, added, removed;
  };
  const std::vector<Case> cases = {
      {{a, c}, {a, b}, {c}, {b}},
      {{c, a}, {a, c}, {}, {}},
      {{}, {d, b}, {}, {b, d}},
      {{d, b, a}, {}, {a, b, d}, {}},
      {{d, c}, {b, a}, {c, d}, {a, b}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Case t = cases[i];
    std::vector<H> added{a}, removed{a};  // cleared first
    ListMergeUtils<GameObject>::ExtractAddedAndRemoved(t.newList, t.oldList, added, removed);
    EXPECT_EQ(added, t.added) << "case " << i;
    EXPECT_EQ(removed, t.removed) << "case " << i;
  }
}

TEST_F(ListMergeUtilsTest, DestroyedObjectIsRemovedButNeverAdded) {
  GameObject& gone = Make("Gone");
  GameObject& left = Make("Left");
  H a = &Make("A"), g = &gone, l = &left;
  GameObject& fresh = Make("Fresh");
  H f = &fresh;
  std::vector<H> oldList{a, g, l}, newList{a, g, f};
  // The handles stay in both lists after their objects are destroyed, so the comparison meets dead
  // entries.
  engine::DestroyImmediate(gone);
  engine::DestroyImmediate(fresh);
  std::vector<H> added, removed;
  // g is in both lists (same id), so it is neither; l left; f came in but no longer exists.
  ListMergeUtils<GameObject>::ExtractAddedAndRemoved(newList, oldList, added, removed);
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(removed, (std::vector<H>{l}));
}

TEST_F(ListMergeUtilsTest, KeepUniqueItemsSortsById) {
  H a = &Make("A"), b = &Make("B");
  // out starts with an element to show that old content is dropped.
  std::vector<H> in{b, a, b, a, a}, out{a};
  ListMergeUtils<GameObject>::KeepUniqueItems(in, out);
  // Worked out from the ids, so the test doesn't depend on which object got the lower one.
  std::vector<H> expected = a.instanceId() < b.instanceId() ? std::vector<H>{a, b} : std::vector<H>{b, a};
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace kestrune
