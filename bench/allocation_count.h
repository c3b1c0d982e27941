#pragma once

namespace kestrune::bench {

// Heap allocations made so far by this program. Linking allocation_count.cpp replaces the
// global operator new to count them, so a benchmark can report allocations per frame.
long long AllocationCount();

}  // namespace kestrune::bench
