/*
 * Polls the kernel's thread list, about a millisecond apart, until threads have ended or fallen
 * asleep. WaitUntilGone watches a fixed set of ids, usually taken from Ids earlier, while
 * WaitUntilOthersSleep lists the threads anew on each pass and so notices ones started meanwhile.
 */
#include "engine/platform/process_threads.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace kestrune::engine {

namespace {

std::string TaskPath(pid_t id) { return "/proc/self/task/" + std::to_string(id); }

// The state letter of /proc/self/task/<id>/stat ('S' asleep, 'R' running, ...); 0 once gone.
char StateOf(pid_t id) {
  std::ifstream in(TaskPath(id) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  // "<id> (<name>) <state> ...": the name may hold spaces and parentheses; the last ')' ends it.
  const auto close = line.rfind(')');
  // Steps over the ')' and the space: in "12 (a) b) S 1" the last ')' is at index 8 and the state
  // at 10.
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

}  // namespace

std::vector<pid_t> ProcessThreads::Ids() {
  std::vector<pid_t> ids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    const std::string name = entry.path().filename().string();
    pid_t id = 0;
    if (std::from_chars(name.data(), name.data() + name.size(), id).ec == std::errc{}) ids.push_back(id);
  }
  return ids;
}

void ProcessThreads::WaitUntilGone(const std::vector<pid_t>& ids, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The deadline is shared by all the ids, not granted to each.
  for (pid_t id : ids)
    while (::access(TaskPath(id).c_str(), F_OK) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool ProcessThreads::WaitUntilOthersSleep(std::chrono::milliseconds limit) {
  // The calling thread is running while it looks, so it has to be left out.
  const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    bool settled = true;
    for (pid_t id : Ids()) {
      const char state = StateOf(id);
      if (id != self && state != 0 && state != 'S') settled = false;
    }
    if (settled) return true;
    // Tested after the look at the threads, so even a limit of zero gets one full pass.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace kestrune::engine
