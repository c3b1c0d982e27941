#pragma once

#include <vector>

namespace kestrune {

// An event with one argument whose handlers are (target, function) pairs, called in the order
// they were added. Removing takes out a handler equal to the given pair; removing one that is
// not there changes nothing. Handlers hold no allocation of their own.
template <class Arg>
class InstanceEvent {
 public:
  using Function = void (*)(void* target, Arg arg);

  void AddHandler(void* target, Function fn) { handlers_.push_back({target, fn}); }
  void RemoveHandler(void* target, Function fn) {
    for (std::size_t i = 0; i < handlers_.size(); ++i)
      if (handlers_[i].target == target && handlers_[i].fn == fn) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  bool empty() const { return handlers_.empty(); }
  int handlerCount() const { return static_cast<int>(handlers_.size()); }

  // A handler that throws stops the call: the handlers after it don't hear this event.
  void Raise(Arg arg) const {
    for (std::size_t i = 0; i < handlers_.size(); ++i) handlers_[i].fn(handlers_[i].target, arg);
  }

 private:
  struct Handler {
    void* target;
    Function fn;
  };
  std::vector<Handler> handlers_;
};

}  // namespace kestrune
