#pragma once

namespace kestrune::engine {

// Scene objects are made, destroyed, enabled and activated on the main thread only (jobs get
// plain data). Debug builds check it at those places and stop with a message naming the call.
#ifdef NDEBUG
inline void AssertMainThread(const char*) {}
#else
void AssertMainThread(const char* what);
#endif

}  // namespace kestrune::engine
