/*
 * Tests a history of fixed capacity that drops its oldest value when full, and the sums, averages,
 * offsets and text made from it. Index 0 is the newest value, while the text runs from oldest to
 * newest. A count larger than the history holds is cut to what is there.
 */
#include "framework/collections/value_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace kestrune {
namespace {

ValueHistory<float> Floats(int capacity, std::initializer_list<float> added) {
  ValueHistory<float> h(capacity);
  for (float v : added) ValueHistoryUtils::Add(h, v);
  return h;
}

TEST(ValueHistory, KeepsNewestFirstAndDropsOldest) {
  // The fourth value pushes out 1, which leaves 4, 3, 2 at indices 0 to 2.
  ValueHistory<float> h = Floats(3, {1, 2, 3, 4});
  EXPECT_EQ(h.valueCount, 3);
  EXPECT_EQ(ValueHistoryUtils::GetValue(h, 0), 4);
  EXPECT_EQ(ValueHistoryUtils::GetValue(h, 2), 2);
  EXPECT_THROW(ValueHistoryUtils::GetValue(h, 3), std::out_of_range);
  EXPECT_THROW(ValueHistoryUtils::GetValue(h, -1), std::out_of_range);
  EXPECT_EQ(ValueHistoryUtils::GetCommaSeperatedString(h, "{0:0}"), "2, 3, 4");
  // Placeholders in either style are accepted, "0" and ".1f" alike.
  EXPECT_EQ(ValueHistoryUtils::GetCommaSeperatedString(h, "{0:.1f}"), "2.0, 3.0, 4.0");
  EXPECT_FLOAT_EQ(ValueHistoryUtils::GetAvg(h), 3);
  // The two newest, 4 + 3; asking for ten takes all three, 4 + 3 + 2.
  EXPECT_FLOAT_EQ(ValueHistoryUtils_Float::GetCumulative(h, 2), 7);
  EXPECT_FLOAT_EQ(ValueHistoryUtils_Float::GetCumulative(h, 10), 9);

  ValueHistoryUtils::Clear(h);
  EXPECT_THROW(ValueHistoryUtils::GetValue(h, 0), std::out_of_range);
  // The average of nothing is NaN, not an error.
  EXPECT_TRUE(std::isnan(ValueHistoryUtils::GetAvg(h)));
  EXPECT_EQ(ValueHistoryUtils::GetCommaSeperatedString(h, "{0}"), "");
}

TEST(ValueHistory, NeedsACapacityAndAUsableFormat) {
  ValueHistory<float> none(0);
  // A history without capacity can be made, but it fails at the first Add.
  EXPECT_THROW(ValueHistoryUtils::Add(none, 1.0f), std::out_of_range);
  ValueHistory<float> h = Floats(2, {1});
  EXPECT_THROW(ValueHistoryUtils::GetCommaSeperatedString(h, "{0:q}"), std::invalid_argument);
}

TEST(ValueHistory, VectorOffsetAndMaxMagnitude) {
  ValueHistory<glm::vec2> h(8);
  EXPECT_EQ(ValueHistoryUtils_Vector2::GetOffset(h, 5), glm::vec2(0.0f));
  EXPECT_EQ(ValueHistoryUtils_Vector2::GetMaxMagnitude(h, 5), 0.0f);
  for (glm::vec2 v : {glm::vec2(1, 0), glm::vec2(0, 4), glm::vec2(3, 3)}) ValueHistoryUtils::Add(h, v);
  EXPECT_EQ(ValueHistoryUtils_Vector2::GetOffset(h, 5), glm::vec2(2, 3));  // newest minus oldest
  // One step back from the newest: (3, 3) - (0, 4).
  EXPECT_EQ(ValueHistoryUtils_Vector2::GetOffset(h, 1), glm::vec2(3, -1));
  // (3, 3) has the squared length 18 and beats (0, 4) with 16.
  EXPECT_FLOAT_EQ(ValueHistoryUtils_Vector2::GetMaxMagnitude(h, 2), std::sqrt(18.0f));
  EXPECT_FLOAT_EQ(ValueHistoryUtils_Vector2::GetMaxMagnitude(h, 3), std::sqrt(18.0f));
  EXPECT_EQ(ValueHistoryUtils::GetCommaSeperatedString(h, "{0:.0f}"), "(1, 0), (0, 4), (3, 3)");
}

}  // namespace
}  // namespace kestrune
