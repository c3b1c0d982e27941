/*
 * Checks insertion and resizing on NativeList, above all at the edges of the valid index range.
 */
#include "framework/collections/native_list_utils.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(NativeListUtils, InsertShiftsUpAndAppendsAtLength) {
  engine::NativeList<float> list{1, 2, 3};
  NativeListUtils::Insert(list, 9.0f, 1);
  EXPECT_EQ(list, (engine::NativeList<float>{1, 9, 2, 3}));
  // Index 4 equals the length and is still allowed: it appends.
  NativeListUtils::Insert(list, 7.0f, 4);
  EXPECT_EQ(list, (engine::NativeList<float>{1, 9, 2, 3, 7}));
  NativeListUtils::Insert(list, 5.0f, 0);
  EXPECT_EQ(list.front(), 5.0f);
  // Three insertions have made the length 6, so 6 would append and 7 is the first index refused.
  EXPECT_THROW(NativeListUtils::Insert(list, 1.0f, 7), std::out_of_range);
}

TEST(NativeListUtils, ResizeAppendsZerosOrTruncates) {
  engine::NativeList<glm::vec2> list{{1, 1}};
  NativeListUtils::Resize(list, 3);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2], glm::vec2(0.0f));
  NativeListUtils::Resize(list, 1);
  EXPECT_EQ(list, (engine::NativeList<glm::vec2>{{1, 1}}));
}

}  // namespace
}  // namespace kestrune
