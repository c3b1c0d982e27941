/*
 * Tests random picks from a list, with and without an excluded item. The picks come from the
 * shared engine::Random, so tests that count them set its state first to make the counts
 * repeatable. Where nothing can be picked, the element type's default value comes back.
 */
#include "framework/collections/random_list_extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kestrune {
namespace {

// Pick counts over many draws from the shared source.
std::map<std::string, int> Picks(const std::vector<std::string>& list, const std::string& excluded, int draws) {
  // An item that was never picked gets no key, which lets callers check for absence with count().
  std::map<std::string, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[RandomListExtensions::GetRandomItemExclude(list, excluded)];
  return counts;
}

TEST(RandomListExtensions, GetRandomItemOfEmptyListIsNone) {
  EXPECT_EQ(RandomListExtensions::GetRandomItem(std::vector<std::string>{}), "");
  EXPECT_EQ(RandomListExtensions::GetRandomItem(std::vector<std::string>{"a"}), "a");
}

TEST(RandomListExtensions, ExcludeOnSingleElementLists) {
  // Leaving out the only element is the same as picking from an empty list.
  EXPECT_EQ(RandomListExtensions::GetRandomItemExclude(std::vector<std::string>{"a"}, std::string("a")), "");
  EXPECT_EQ(RandomListExtensions::GetRandomItemExclude(std::vector<std::string>{"b"}, std::string("a")), "b");
  EXPECT_EQ(RandomListExtensions::GetRandomItemExclude(std::vector<std::string>{}, std::string("a")), "");
}

TEST(RandomListExtensions, ExcludedItemIsNeverPickedAndOthersAreEven) {
  engine::Random::InitState(3);
  const auto counts = Picks({"a", "b", "c", "d"}, "b", 3000);
  EXPECT_EQ(counts.count("b"), 0u);
  // 3000 draws over three items give 1000 each, with a standard deviation near 26, so 120 is a
  // wide margin. Passing a hit on "b" to its neighbour would give that one about 1500 and fail.
  for (const char* k : {"a", "c", "d"}) EXPECT_NEAR(counts.at(k), 1000, 120) << k;
}

TEST(RandomListExtensions, ADefaultValueIsExcludedLikeAnyOther) {
  engine::Random::InitState(5);
  const std::vector<int> ints = {0, 1};
  // 0 is also int's default, so it must not be taken to mean that nothing is excluded.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomListExtensions::GetRandomItemExclude(ints, 0), 1);
  const std::vector<std::string> strings = {"", "a"};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomListExtensions::GetRandomItemExclude(strings, std::string()), "a");
}

TEST(RandomListExtensions, NoExclusionPicksFromAll) {
  engine::Random::InitState(6);
  std::map<int, int> counts;
  // std::nullopt is the way to exclude nothing, which leaves 0 pickable.
  for (int i = 0; i < 3000; ++i) ++counts[RandomListExtensions::GetRandomItemExclude(std::vector<int>{0, 1, 2}, std::nullopt)];
  for (int k : {0, 1, 2}) EXPECT_NEAR(counts[k], 1000, 120) << k;
}

TEST(RandomListExtensions, AbsentExcludedItemLeavesEveryElementPickable) {
  engine::Random::InitState(4);
  // "x" isn't in the list, so the choice must not shrink by one element on its account.
  const auto counts = Picks({"a", "b", "c"}, "x", 3000);
  for (const char* k : {"a", "b", "c"}) EXPECT_NEAR(counts.at(k), 1000, 120) << k;
}

}  // namespace
}  // namespace kestrune
