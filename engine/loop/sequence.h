#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/objects/handle.h"

namespace kestrune::engine {

class Component;
struct SequenceState;
class Sequence;
std::shared_ptr<SequenceState> StartState(Sequence&& sequence, Component* owner, std::string name);

// A resumable sequence: a C++ coroutine that the sequence phase of the frame resumes. It can
//   co_await NextFrame{};            // go on in the next frame's sequence phase
//   co_await WaitSeconds{1.5f};      // go on once that much game time has passed
//   co_await other;                  // start another sequence and go on when it has ended
//   co_await operation;              // go on once operation.isDone() (a scene load or unload)
// A sequence runs up to its first wait as soon as it is started.
class Sequence {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence();

  // Used by co_await on a sequence inside another one.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> awaiting);
  void await_resume() const noexcept {}

 private:
  friend std::shared_ptr<SequenceState> StartState(Sequence&&, Component*, std::string);
  explicit Sequence(handle_type h) : handle_(h) {}
  handle_type handle_;
};

struct NextFrame {};
struct WaitSeconds {
  float seconds;
};

// Anything with isDone() can be awaited: a sequence goes on straight away when it is done
// already, else in the first sequence phase that finds it done. The awaited value is copied, so
// it must be a handle (as a scene operation is).
template <class T>
concept Awaitable = requires(const T& t) {
  { t.isDone() } -> std::convertible_to<bool>;
};

// What a running sequence waits for.
struct SequenceWait {
  enum class Kind { None, NextFrame, Until, Sequence, Condition } kind = Kind::None;
  double until = 0;
  std::shared_ptr<SequenceState> other;
  std::function<bool()> condition;
};

struct ConditionAwaiter {
  bool ready;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

struct Sequence::promise_type {
  SequenceWait wait;
  std::weak_ptr<SequenceState> state;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;

  Sequence get_return_object() { return Sequence(handle_type::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  std::suspend_always await_transform(NextFrame);
  std::suspend_always await_transform(WaitSeconds w);
  Sequence& await_transform(Sequence& other) { return other; }
  Sequence&& await_transform(Sequence&& other) { return std::move(other); }
  template <Awaitable T>
  ConditionAwaiter await_transform(const T& operation) {
    if (operation.isDone()) return {true};
    wait = {};
    wait.kind = SequenceWait::Kind::Condition;
    wait.condition = [operation] { return static_cast<bool>(operation.isDone()); };
    return {false};
  }
};

// Tells whether a started sequence has ended, and stops it.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<SequenceState> s) : state_(std::move(s)) {}
  bool done() const;
  void Stop();

 private:
  std::shared_ptr<SequenceState> state_;
};

// The running sequences, resumed once per frame in start order in the sequence phase.
class SequenceRunner {
 public:
  // Starts a sequence; with an owner it stops when the owner is destroyed or no longer active
  // and enabled. `name` appears in the error logged when the sequence throws.
  static SequenceHandle Start(Sequence sequence, Component* owner = nullptr, std::string name = {});
  // The sequence phase: resumes every sequence whose wait is over.
  static void RunPhase();
  static void StopAll();
  static int runningCount();
};

}  // namespace kestrune::engine
