#include "geometry/math/circle_packing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// A small table with a dip at 4 (smaller than the entry before it) and a repeated radius.
const std::vector<float> kSmallRadii = {0, 1, 2, 3, 2.5f, 4, 4, 5};

template <class F>
std::string FailureOf(F&& call) {
  try {
    call();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return "no failure";
}

TEST(CirclePackingTable, GetCountStopsAtTheFirstLargerEntry) {
  const CirclePackingTable table(kSmallRadii);
  struct Case {
    float radius;
    int expected;
  };
  const Case cases[] = {
      {0.5f, 0}, {1, 1},    {1.5f, 1}, {2, 2},     {2.7f, 2},  // the dip at 4 (2.5) is never reached
      {3, 4},    {3.9f, 4}, {4, 6},    {4.99f, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(table.GetCount(c.radius), c.expected) << c.radius;
}

TEST(CirclePackingTable, OutOfTableRequestsFailWithTheirValue) {
  const CirclePackingTable table(kSmallRadii);
  EXPECT_EQ(FailureOf([&] { table.GetRadius(8); }), "Circle packing not defined for circle count = 8");
  EXPECT_EQ(FailureOf([&] { table.GetRadius(-1); }), "Circle packing not defined for circle count = -1");
  EXPECT_EQ(FailureOf([&] { table.GetCount(5); }), "Circle packing not defined for radius 5");
  EXPECT_EQ(FailureOf([&] { table.GetCount(7.25f); }), "Circle packing not defined for radius 7.25");
  EXPECT_EQ(FailureOf([&] { CirclePackingTable(std::vector<float>{0}).GetCount(0); }),
            "Circle packing not defined for radius 0");
}

TEST(CirclePackingTable, RingAroundACentreArea) {
  const CirclePackingTable table(kSmallRadii);
  // Circles of 0.5: a centre area of radius 1 holds GetCount(2) = 2 of them, so 3 more need
  // the radius of 5, scaled by 0.5.
  EXPECT_FLOAT_EQ(table.GetRadius(1.0f, 3, 0.5f), 2);
  EXPECT_FLOAT_EQ(table.GetRadius(0.0f, 1, 0.5f), 0.5f);
  // Tiny circles give 0 without a lookup, so even an impossible count does not fail.
  EXPECT_EQ(table.GetRadius(1.0f, 1000, 0.0005f), 0);
  EXPECT_EQ(FailureOf([&] { table.GetRadius(1.0f, 6, 0.5f); }),
            "Circle packing not defined for circle count = 8");
  EXPECT_EQ(FailureOf([&] { table.GetRadius(1.0f, INT_MAX, 0.5f); }),
            "Circle packing not defined for circle count = 2147483649");
  EXPECT_EQ(FailureOf([&] { table.GetRadius(100.0f, 1, 1.0f); }),
            "Circle packing not defined for radius 100");
}

TEST(CirclePacking, ShippedTableKeepsTheKnownRows) {
  struct Row {
    int n;
    float radius;
  };
  const Row rows[] = {
      {0, 0},         {1, 1},         {2, 2},          {3, 2.155f},     {4, 2.414f},
      {5, 2.701f},    {6, 3},         {7, 3},          {8, 3.305f},     {9, 3.613f},
      {10, 3.812f},   {19, 4.864f},   {37, 6.757f},    {61, 8.658f},    {91, 10.571f},
      {100, 11.086f}, {500, 24.155f}, {1000, 34.014f}, {2000, 47.847f}, {2500, 53.191f},
  };
  ASSERT_EQ(CirclePacking::radii().size(), 2501u);
  for (const auto& row : rows) EXPECT_EQ(CirclePacking::GetRadius(row.n), row.radius) << row.n;
}

TEST(CirclePacking, ShippedTableIsPhysicallyPossible) {
  // n unit circles cover n * pi, so the container's area pi R^2 must be at least that; and no
  // entry may exceed the last one, or radii at the top would be counted twice.
  auto radii = CirclePacking::radii();
  for (size_t n = 1; n < radii.size(); ++n) {
    if (radii[n] < std::sqrt(static_cast<float>(n)) * 0.9999f || radii[n] > radii.back()) {
      ADD_FAILURE() << "radii[" << n << "] = " << radii[n];
      break;
    }
  }
}

TEST(CirclePacking, LookupsOnTheShippedTable) {
  EXPECT_EQ(CirclePacking::GetCount(0.5f), 0);
  EXPECT_EQ(CirclePacking::GetCount(1), 1);
  EXPECT_EQ(CirclePacking::GetCount(2), 2);
  EXPECT_EQ(CirclePacking::GetCount(3), 7);
  EXPECT_THROW(CirclePacking::GetCount(53.191f), std::out_of_range);
  EXPECT_THROW(CirclePacking::GetRadius(2501), std::out_of_range);
  EXPECT_THROW(CirclePacking::GetRadius(-1), std::out_of_range);
  EXPECT_EQ(CirclePacking::GetRadius(1.0f, 7, 0.0005f), 0);
  EXPECT_FLOAT_EQ(CirclePacking::GetRadius(0.0f, 7, 0.5f), 1.5f);
}

}  // namespace
}  // namespace kestrune
