#include "engine/ui/events/execute_events.h"

#include <deque>

namespace kestrune::engine {

std::vector<Handle<Component>>& detail::ExecuteScratch(int depth) {
  // A deque keeps the lists of outer levels in place while an inner level is added.
  static std::deque<std::vector<Handle<Component>>> lists;
  while (static_cast<int>(lists.size()) <= depth) lists.emplace_back();
  return lists[static_cast<std::size_t>(depth)];
}

}  // namespace kestrune::engine
