#pragma once

// Counts what C++ code allocates, so a test can show that a warm frame allocates nothing. The
// counting operator new and delete live in allocation_counter.cpp: list that file once in the
// sources of a test program that uses this. The sanitizer build keeps its own allocator (the GL
// driver's code mixes allocation forms that a partial replacement would pair wrongly), so there
// nothing is counted.

namespace kestrune::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAllocationsCounted = false;
#else
inline constexpr bool kAllocationsCounted = true;
#endif

// Allocations made through the global operator new since the program started.
long AllocationsSoFar();

}  // namespace kestrune::testing
