/*
 * Draws from RandomBag and checks that it deals its options in rounds, each option once per round,
 * with no value twice in a row where one round meets the next.
 */
#include "framework/collections/random_bag.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace kestrune {
namespace {

TEST(RandomBag, EachRoundReturnsEveryOptionOnceWithoutRepeatAcrossRefills) {
  engine::Random::InitState(1);
  RandomBag<int> bag({1, 2, 3});
  int previous = bag.GetNext();
  std::set<int> round{previous};
  for (int draw = 1; draw < 300; ++draw) {
    const int value = bag.GetNext();
    EXPECT_NE(value, previous) << "draw " << draw;
    // The first draw came before the loop, so draw 3 opens the second round; the finished round is
    // checked before the new value goes in.
    if (draw % 3 == 0) {
      EXPECT_EQ(round, (std::set<int>{1, 2, 3}));
      round.clear();
    }
    round.insert(value);
    previous = value;
  }
}

TEST(RandomBag, OneValueComesEveryTime) {
  RandomBag<std::string> bag({"hello"});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bag.GetNext(), "hello");
}

TEST(RandomBag, EmptyBagFailsEveryTime) {
  RandomBag<int> bag({});
  // The second pass shows that a failed draw changes nothing.
  for (int i = 0; i < 2; ++i) {
    try {
      bag.GetNext();
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Can't get value from empty random bag");
    }
  }
}

}  // namespace
}  // namespace kestrune
