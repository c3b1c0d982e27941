#pragma once

#include <cstdint>
#include <span>

// The shipped packing tables in thousandths, as scripts/packing/make-tables wrote them.
namespace kestrune::packing_tables {

// 2501 entries: radius of the circle holding n unit circles.
std::span<const std::int32_t> CircleRadiiMilli();
// 1709 entries: side of the square holding n unit circles.
std::span<const std::int32_t> SquareSideMilli();

}  // namespace kestrune::packing_tables
