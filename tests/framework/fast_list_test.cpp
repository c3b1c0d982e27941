/*
 * Adding three values to a list made for one takes its capacity 1, 2, 4.
 */
#include <gtest/gtest.h>

#include "framework/fast_list.h"

namespace kestrune {
namespace {

TEST(FastList, GrowsByDoubling) {
  FastList<int> list(1);
  for (int v : {1, 2, 3}) list.Add(v);
  EXPECT_EQ(list.Capacity(), 4);
  EXPECT_EQ(list.Count(), 3);
}

}  // namespace
}  // namespace kestrune
