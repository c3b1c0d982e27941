#pragma once

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace kestrune::engine {

// The threads of this process as the kernel lists them (/proc/self/task). Libraries such as the
// GL driver start and end threads of their own; these let a run end only once those are settled.
namespace ProcessThreads {
std::vector<pid_t> Ids();
// Waits until none of the threads is listed any more, which is when each has wholly ended (a
// joined thread can still be in the kernel's exit for a while); at most `limit`.
void WaitUntilGone(const std::vector<pid_t>& ids, std::chrono::milliseconds limit);
// Waits until every thread but the calling one is asleep (blocked on a lock, a condition or a
// read) or gone, so none is starting or ending; at most `limit`. True when that was reached.
bool WaitUntilOthersSleep(std::chrono::milliseconds limit);
}  // namespace ProcessThreads

}  // namespace kestrune::engine
