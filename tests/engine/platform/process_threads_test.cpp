/*
 * Takes one thread through spinning, blocked and ended, checking at each stage what ProcessThreads
 * reports about the process's other threads.
 */
#include "engine/platform/process_threads.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kestrune::engine {
namespace {

using namespace std::chrono_literals;

bool Listed(pid_t id) {
  const std::vector<pid_t> ids = ProcessThreads::Ids();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The quiet moment the test programs wait for before their leak check: no thread running.
TEST(ProcessThreads, OthersSleepOnlyOnceNoneRuns) {
  std::atomic<pid_t> id = 0;
  std::atomic<bool> spin = true;
  std::mutex m;
  std::condition_variable wake;
  bool woken = false;
  std::thread other([&] {
    // The kernel's id, comparable with the listed ones; a nonzero value also tells the main thread
    // that this one runs.
    id = static_cast<pid_t>(syscall(SYS_gettid));
    while (spin) {
    }
    std::unique_lock lock(m);
    wake.wait(lock, [&] { return woken; });
  });
  while (id == 0) std::this_thread::yield();
  EXPECT_TRUE(Listed(id));
  EXPECT_FALSE(ProcessThreads::WaitUntilOthersSleep(50ms)) << "a spinning thread";
  spin = false;
  EXPECT_TRUE(ProcessThreads::WaitUntilOthersSleep(10s)) << "a thread waiting on a condition";
  {
    // Changed under the mutex, so it can't fall between the waiter's check and its sleep and lose
    // the wake-up.
    std::lock_guard lock(m);
    woken = true;
  }
  wake.notify_one();
  other.join();
  // join() can return shortly before the kernel drops the thread from its list.
  ProcessThreads::WaitUntilGone({id}, 10s);
  EXPECT_FALSE(Listed(id));
  EXPECT_TRUE(ProcessThreads::WaitUntilOthersSleep(10s)) << "an ended thread";
}

}  // namespace
}  // namespace kestrune::engine
