// The main of every test program: GoogleTest's, then the leak check at a quiet moment.
//
// LeakSanitizer checks at exit by stopping every thread of the process. By then the exit
// handlers of the GL driver, LLVM and oneTBB (which run before that check) have begun to end
// threads and free what they hold, and a thread the driver has only just ended can still be in
// the kernel's exit; on a loaded machine the check once crashed there ("Tracer caught signal
// 11"). Here every other thread is waited for until it is asleep or gone, and the check runs
// then, before any exit handler; the check at exit is then skipped. Windows are closed by the
// tests themselves (closing the last one waits for the driver's threads to end).
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/process_threads.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  kestrune::engine::ProcessThreads::WaitUntilOthersSleep(std::chrono::seconds(10));
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#endif
  return result;
}
