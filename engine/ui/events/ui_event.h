#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace kestrune::engine {

// A control's event (a button's click, a toggle's value change): callbacks added and removed
// by the id AddListener hands out, so a component can unregister its own. Invoke calls the
// listeners present when it starts, in the order added; one removed meanwhile is skipped. A
// listener that throws is logged and the others still run.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = int;  // 0 is no listener

  ListenerId AddListener(Listener listener) {
    entries_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(ListenerId id) {
    for (Entry& e : entries_)
      if (e.id == id) e.call = nullptr;
    if (invoking_ == 0) Compact();
  }
  int listenerCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.call != nullptr; }));
  }

  void Invoke(Args... args) {
    ++invoking_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries_[i].call) continue;
      // A copy: a listener may add others, which can move the list.
      const Listener call = entries_[i].call;
      try {
        call(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("A user-interface event listener failed: ") + e.what());
      }
    }
    if (--invoking_ == 0) Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener call;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.call == nullptr; });
  }
  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
  int invoking_ = 0;
};

}  // namespace kestrune::engine
