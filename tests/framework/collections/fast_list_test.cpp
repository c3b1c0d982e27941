/*
 * Pins down how FastList manages its slots: the count says how many are live, while indexing
 * reaches all slots up to the capacity. Removal trades order for speed by filling the gap with the
 * last element, and the tests look at vacated slots as well as live ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/collections/fast_list.h"

namespace kestrune {
namespace {

// Copies the live elements only, so a comparison leaves out vacated slots.
std::vector<std::string> Live(const FastList<std::string>& list) { return {list.begin(), list.end()}; }

TEST(FastList, GrowsByDoublingFromCapacityOne) {
  FastList<int> list(1);
  list.Add(1);
  EXPECT_EQ(list.Capacity(), 1);
  list.Add(2);
  EXPECT_EQ(list.Capacity(), 2);
  list.Add(3);
  EXPECT_EQ(list.Capacity(), 4);
  EXPECT_EQ(list.Count(), 3);
}

TEST(FastList, RemoveAtMovesLastIntoGapAndClearsVacatedSlot) {
  FastList<std::string> list(4);
  for (auto s : {"a", "b", "c", "d"}) list.Add(s);
  // "d" jumps from index 3 to 1, so the order of the rest is not kept.
  list.RemoveAt(1);
  EXPECT_EQ(Live(list), (std::vector<std::string>{"a", "d", "c"}));
  // Index 2 is now the last, so nothing moves and the slot is just cleared.
  list.RemoveAt(2);
  EXPECT_EQ(Live(list), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(list[2], "");  // the vacated slot holds the default value

  FastList<std::string> one(1);
  one.Add("x");
  one.Remove("x");
  EXPECT_EQ(one.Count(), 0);
  EXPECT_EQ(one[0], "");
}

TEST(FastList, RemoveOfMissingElementFailsAndChangesNothing) {
  FastList<int> list(4);
  list.Add(1);
  list.Add(2);
  try {
    list.Remove(7);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Can't remove '7', object is not found in list");
  }
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], 2);
}

TEST(FastList, ClearWithoutCleanupKeepsSlotsAndRestartsAtZero) {
  FastList<int> list(2);
  list.Add(5);
  list.Add(6);
  list.ClearWithoutCleanup();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list[1], 6);  // stale, still readable below the capacity
  list.Add(9);
  EXPECT_EQ(list[0], 9);
}

TEST(FastList, SetCountGrowsToExactlyThatCapacity) {
  FastList<int> list(4);
  // Growth by doubling would have given 16 here.
  list.SetCount(10);
  EXPECT_EQ(list.Capacity(), 10);
  EXPECT_EQ(list.Count(), 10);
  list.SetCount(3);
  EXPECT_EQ(list.Capacity(), 10);
}

TEST(FastList, IndexBeyondCapacityFails) {
  FastList<int> list(2);
  // The list is empty, yet index 1 is valid: the bound is the capacity, not the count.
  EXPECT_NO_THROW(list[1]);
  EXPECT_THROW(list[2], std::out_of_range);
  EXPECT_THROW(list[-1], std::out_of_range);
}

}  // namespace
}  // namespace kestrune
