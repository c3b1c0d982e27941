/*
 * Exercises the vector helpers of IListExtensions: predicates, resizing, removal by swap,
 * appending, shuffling and random picks. Index errors and missing values are expected as
 * std::out_of_range. Shuffle draws from a generator shared through rng(), so a repeatable result
 * needs a Reset right before the call.
 */
#include "framework/collections/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace kestrune {
namespace {

TEST(IListExtensions, AnyStopsAtFirstMatchAndAllHoldsForEmpty) {
  std::vector<int> list{1, 2, 3, 4};
  int tested = 0;
  // The comma expression counts the call and then returns the test, so tested shows how far the
  // search went.
  EXPECT_TRUE(IListExtensions::Any(list, [&](int v) { return ++tested, v == 2; }));
  EXPECT_EQ(tested, 2);
  tested = 0;
  // 1 passes and 2 fails, so All has its answer after two calls.
  EXPECT_FALSE(IListExtensions::All(list, [&](int v) { return ++tested, v < 2; }));
  EXPECT_EQ(tested, 2);
  EXPECT_EQ(IListExtensions::TrueCount(list, [](int v) { return v % 2 == 0; }), 2);

  const std::vector<int> empty;
  EXPECT_FALSE(IListExtensions::Any(empty, [](int) { return true; }));
  EXPECT_TRUE(IListExtensions::All(empty, [](int) { return false; }));
}

TEST(IListExtensions, ResizeTruncatesOrAppendsDefaults) {
  std::vector<int> list{1, 2, 3, 4, 5};
  IListExtensions::Resize(list, 2);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  list = {1, 2, 3, 4, 5};
  IListExtensions::Resize(list, 7);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 0, 0}));
}

TEST(IListExtensions, RemoveBySwapMovesLastIntoGapAndRejectsMissing) {
  std::vector<std::string> list{"a", "b", "c", "d"};
  IListExtensions::RemoveBySwap(list, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "d", "c"}));
  // A string argument removes by value. "a" is at index 0, so the last element "c" takes its place
  // and the list reads c, d.
  IListExtensions::RemoveBySwap(list, std::string("a"));
  EXPECT_EQ(list, (std::vector<std::string>{"c", "d"}));

  // 2 equals the size, the first index past the end; the failed calls must leave the list as it
  // was.
  EXPECT_THROW(IListExtensions::RemoveBySwap(list, 2), std::out_of_range);
  EXPECT_THROW(IListExtensions::RemoveBySwap(list, -1), std::out_of_range);
  EXPECT_THROW(IListExtensions::RemoveBySwap(list, std::string("x")), std::out_of_range);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "d"}));
}

TEST(IListExtensions, AddRangeAppendsInOrderAlsoFromItself) {
  std::vector<int> list{1, 2};
  IListExtensions::AddRangeNonAlloc(list, std::vector<int>{3, 4});
  // Source and target are the same vector. The length to copy has to be fixed before appending,
  // since the list grows while it is read, and growth may move its storage.
  IListExtensions::AddRangeNonAlloc(list, list);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST(IListExtensions, ShuffleIsAPermutationRepeatableFromAStartValue) {
  std::vector<int> a(20), b(20);
  for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
  IListExtensions::rng().Reset(7);
  IListExtensions::Shuffle(a);
  IListExtensions::rng().Reset(7);
  IListExtensions::Shuffle(b);
  EXPECT_EQ(a, b);
  // Two equal shuffles could still have lost or doubled a value; sorting one back to 0..19 rules
  // that out.
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
}

TEST(IListExtensions, GetRandomPicksOnlyMatchesOrNone) {
  int x = 1, y = 2, z = 3;
  std::vector<int*> list{&x, &y, &z};
  // Repeated draws, since a single one could miss x by luck.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(IListExtensions::GetRandom(list, [](int* p) { return *p >= 2; }) == &x, false);
  EXPECT_EQ(IListExtensions::GetRandom(list, [](int* p) { return *p > 5; }), nullptr);
}

TEST(IListExtensions, SwapExchangesAndChecksIndices) {
  std::vector<int> list{1, 2, 3};
  IListExtensions::Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  EXPECT_THROW(IListExtensions::Swap(list, 0, 3), std::out_of_range);
}

}  // namespace
}  // namespace kestrune
