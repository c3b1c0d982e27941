/*
 * Drives coroutines frame by frame from one shared list. StartState takes the coroutine out of a
 * Sequence, wraps it in a shared state, lists it and steps it to its first wait; awaiting a
 * sequence inside another goes the same way. RunPhase walks the list, finishes entries whose owner
 * is gone and steps those whose wait is over. Finished entries stay listed until RunPhase sweeps
 * them at its end or StopAll empties the list.
 */
#include "engine/loop/sequence.h"

#include <fmt/format.h>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

struct SequenceState {
  Sequence::handle_type handle;
  Handle<Component> owner;
  bool hasOwner = false;
  bool done = false;
  std::int64_t waitFrame = 0;
  std::string name;
  std::weak_ptr<SequenceState> parent;  // the sequence waiting for this one to end

  // Sets done before destroying the frame, so a destructor of one of the coroutine's locals
  // already sees the sequence as ended. It doesn't step the parent: after a Stop, the waiting
  // parent goes on when RunPhase finds this state done.
  void Finish() {
    done = true;
    if (handle) handle.destroy();
    handle = nullptr;
  }
};

namespace {
std::vector<std::shared_ptr<SequenceState>>& Running() {
  // The vector is never destroyed, so it can still be used while static objects are torn down at
  // exit.
  static auto& running = *new std::vector<std::shared_ptr<SequenceState>>;
  return running;
}

// hasOwner tells a sequence started without an owner, which is never gone, from one whose handle
// no longer finds its owner.
bool OwnerGone(const SequenceState& s) {
  if (!s.hasOwner) return false;
  Component* owner = s.owner.get();
  return !owner || !owner->isActiveAndEnabled();
}

// Resumes the sequence once and records how it stopped.
void Step(SequenceState& s) {
  s.handle.resume();
  auto& promise = s.handle.promise();
  if (!s.handle.done()) return;
  // The promise lives in the coroutine frame, so the error must be logged before Finish destroys
  // it.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Sequence {} failed: {}", s.name.empty() ? "(unnamed)" : s.name, e.what()));
    } catch (...) {
      Log::Error(fmt::format("Sequence {} failed", s.name.empty() ? "(unnamed)" : s.name));
    }
  }
  s.Finish();
  // The waiting sequence goes on in the same frame, as if the child had been part of it.
  if (auto parent = s.parent.lock(); parent && !parent->done && !OwnerGone(*parent)) Step(*parent);
}

}  // namespace

namespace {
bool WaitIsOver(const SequenceState& s) {
  const SequenceWait& wait = s.handle.promise().wait;
  switch (wait.kind) {
    case SequenceWait::Kind::None: return true;
    // A wait begun in frame 10 is over once the count reads 11, not in a later check during frame
    // 10.
    case SequenceWait::Kind::NextFrame: return Clock::frameCount() > s.waitFrame;
    case SequenceWait::Kind::Until: return Clock::timeAsDouble() >= wait.until;
    case SequenceWait::Kind::Sequence: return !wait.other || wait.other->done;
    case SequenceWait::Kind::Condition: return !wait.condition || wait.condition();
  }
  return true;
}
}  // namespace

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

bool Sequence::await_suspend(std::coroutine_handle<> awaiting) {
  // Going back to the typed handle reaches the parent's promise; this holds only if the awaiting
  // coroutine is a Sequence too.
  auto parent = handle_type::from_address(awaiting.address());
  auto parentState = parent.promise().state.lock();
  Component* owner = parentState && parentState->hasOwner ? parentState->owner.get() : nullptr;
  std::string name = parentState ? parentState->name : std::string();
  // The child runs to its first wait now; one that already ended lets the parent go straight on.
  auto child = StartState(std::move(*this), owner, std::move(name));
  // Returning false resumes the parent without suspending it. The child gets its parent link only
  // below, so a child that ends in its first run can't step the parent as well.
  if (child->done) return false;
  SequenceWait& wait = parent.promise().wait;
  wait = {};
  wait.kind = SequenceWait::Kind::Sequence;
  wait.other = child;
  // The parent's wait holds the child strongly and the child points back weakly, so the two don't
  // keep each other alive.
  child->parent = parentState;
  return true;
}

std::suspend_always Sequence::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = SequenceWait::Kind::NextFrame;
  if (auto s = state.lock()) s->waitFrame = Clock::frameCount();
  return {};
}

std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
  wait = {};
  wait.kind = SequenceWait::Kind::Until;
  // At time 10.0, a wait of 1.5 seconds ends in the first pass that reads 11.5 or later.
  wait.until = Clock::timeAsDouble() + w.seconds;
  return {};
}

bool SequenceHandle::done() const { return !state_ || state_->done; }

void SequenceHandle::Stop() {
  if (state_ && !state_->done) state_->Finish();
}

std::shared_ptr<SequenceState> StartState(Sequence&& sequence, Component* owner, std::string name) {
  auto state = std::make_shared<SequenceState>();
  state->handle = sequence.handle_;
  // Ownership of the frame has moved to the state; without this the Sequence destructor would
  // destroy it too.
  sequence.handle_ = nullptr;
  state->owner = owner;
  state->hasOwner = owner != nullptr;
  state->name = std::move(name);
  state->handle.promise().state = state;
  // Listed before the first step, so children it awaits there come after it in the list.
  Running().push_back(state);
  Step(*state);
  return state;
}

SequenceHandle SequenceRunner::Start(Sequence sequence, Component* owner, std::string name) {
  return SequenceHandle(StartState(std::move(sequence), owner, std::move(name)));
}

void SequenceRunner::RunPhase() {
  auto& running = Running();
  // Sequences started during the pass join the end; they already ran to their first wait.
  const std::size_t count = running.size();
  for (std::size_t i = 0; i < count && i < running.size(); ++i) {
    // A step may start sequences and reallocate the vector, so the pass holds its own pointer and
    // not a reference into it.
    std::shared_ptr<SequenceState> s = running[i];
    if (s->done) continue;
    if (OwnerGone(*s)) {
      s->Finish();
      continue;
    }
    if (WaitIsOver(*s)) Step(*s);
  }
  std::erase_if(running, [](const auto& s) { return s->done; });
}

void SequenceRunner::StopAll() {
  // The list is moved out first, so a sequence started by a destructor during the loop can't
  // disturb the iteration.
  auto running = std::move(Running());
  Running().clear();
  for (auto& s : running) s->Finish();
}

int SequenceRunner::runningCount() { return static_cast<int>(Running().size()); }

}  // namespace kestrune::engine
