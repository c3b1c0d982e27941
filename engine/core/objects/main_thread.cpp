#include "engine/core/objects/main_thread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace kestrune::engine {

#ifndef NDEBUG
namespace {
// Static initialisation runs on the thread that starts the program.
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

void AssertMainThread(const char* what) {
  if (std::this_thread::get_id() == g_mainThread) return;
  std::fprintf(stderr, "%s called off the main thread\n", what);
  std::abort();
}
#endif

}  // namespace kestrune::engine
