/*
 * Compiles the table data into an unnamed namespace and exposes it only as spans over the static
 * arrays.
 */
#include "geometry/math/packing_tables.h"

#include <iterator>

namespace kestrune::packing_tables {
namespace {
#include "geometry/math/packing_tables.inc"
}  // namespace

// CirclePacking reads a fixed 2501 entries without checking, so a table of another length must
// stop the build.
static_assert(std::size(kCirclePackingRadiiMilli) == 2501 && std::size(kSquarePackingSideMilli) == 1709);

std::span<const std::int32_t> CircleRadiiMilli() { return kCirclePackingRadiiMilli; }
std::span<const std::int32_t> SquareSideMilli() { return kSquarePackingSideMilli; }

}  // namespace kestrune::packing_tables
