#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace kestrune {

// An event with handlers that may be added and removed at any time, also while it is raised;
// handlers run in the order they were added. A handler added during a raise first runs at the
// next raise; one removed during a raise no longer runs.
template <class... Args>
class PlayerEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // The id that Remove takes.
  int Add(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Remove(int id) {
    for (auto& h : handlers_)
      if (h.first == id) h.second = nullptr;
    if (raising_ == 0) Compact();
  }
  bool empty() const { return handlers_.empty(); }

  void Raise(Args... args) {
    ++raising_;
    struct Done {
      PlayerEvent& e;
      ~Done() {
        if (--e.raising_ == 0) e.Compact();
      }
    } done{*this};
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (handlers_[i].second) {
        Handler copy = handlers_[i].second;  // the handler may remove itself
        copy(args...);
      }
  }

 private:
  void Compact() {
    std::erase_if(handlers_, [](const auto& h) { return !h.second; });
  }

  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
  int raising_ = 0;
};

}  // namespace kestrune
