/*
 * Checks the lookup from a number of circles to the side of the square that holds them. A small
 * hand-made table covers the lookup rules and the refusals, then the shipped table is checked
 * against known rows and against a lower bound from area.
 */
#include "geometry/math/square_packing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "tests/support/refusals.h"

namespace kestrune {
namespace {

TEST(SquarePackingTable, ZeroCirclesNeedNoSquareAndOutOfTableCountsFail) {
  const std::vector<float> sides = {7, 2, 3.414f, 3.932f};
  const SquarePackingTable table(sides);
  EXPECT_EQ(table.GetSideLength(0), 0);  // not the table's first entry
  EXPECT_FLOAT_EQ(table.GetSideLength(3), 3.932f);
  // With four entries, 4 is the first count past the end. The smallest int is built by subtraction
  // because 2147483648 does not fit an int.
  const testing::Refusal<int> counts[] = {{4, "count = 4"}, {-1, "count = -1"}, {-2147483647 - 1, "count = -2147483648"}};
  // The whole message.
  testing::ExpectRefusals<std::out_of_range>(
      counts, [&](int count) { table.GetSideLength(count); },
      [](const testing::Refusal<int>& row, const std::string& message) {
        EXPECT_EQ(message, "Square packing not defined for count = " + std::to_string(row.input));
      });
}

TEST(SquarePacking, ShippedTableKeepsTheKnownRows) {
  struct Row {
    int n;
    float side;
  };
  // Sides are for circles of radius 1: one circle needs its diameter, 2, and four in a 2 by 2 grid
  // need 4.
  const Row rows[] = {
      {0, 0},         {1, 2},          {2, 3.414f},      {3, 3.932f},      {4, 4},
      {5, 4.828f},    {6, 5.328f},     {7, 5.732f},      {8, 5.864f},      {9, 6},
      {10, 6.747f},   {16, 8},         {25, 10},         {36, 12},         {100, 19.455f},
      {500, 42.634f}, {1000, 65.404f}, {1500, 108.214f}, {1707, 121.533f}, {1708, 126},
  };
  // Counts 0 to 1708 make 1709 entries, so 1709 is the first refused count.
  ASSERT_EQ(SquarePacking::requiredSize().size(), 1709u);
  for (const auto& row : rows) EXPECT_EQ(SquarePacking::GetSideLength(row.n), row.side) << row.n;
  EXPECT_THROW(SquarePacking::GetSideLength(1709), std::out_of_range);
}

TEST(SquarePacking, ShippedTableIsPhysicallyPossible) {
  // The square's area must at least hold the circles' total area n * pi.
  auto sides = SquarePacking::requiredSize();
  for (size_t n = 1; n < sides.size(); ++n) {
    // For n = 1 the bound is sqrt(pi) = 1.772, below the side 2. The factor tolerates a side 0.01%
    // under the bound.
    if (sides[n] < std::sqrt(n * std::numbers::pi_v<float>) * 0.9999f) {
      ADD_FAILURE() << "requiredSize[" << n << "] = " << sides[n];
      // One bad row ends the scan, so a shifted table does not report hundreds of failures.
      break;
    }
  }
}

}  // namespace
}  // namespace kestrune
