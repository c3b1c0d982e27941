/*
 * Runs jobs on TBB task groups. Each scheduled handle shares a JobState that owns one group; the
 * task first completes its dependency, then calls the function, and Complete() waits for the group
 * and rethrows the error kept in the state. A combined handle has an empty group and only forwards
 * to its dependencies.
 */
#include "engine/platform/jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

namespace kestrune::engine {

struct JobState {
  tbb::task_group group;
  bool waited = false;
  std::atomic<bool> finished{false};  // the job's function has returned or thrown
  // Kept after the wait, so a later Complete() on any copy of the handle rethrows it.
  std::exception_ptr error;
  std::vector<JobHandle> dependencies;  // only for combined handles

  // A handle dropped without Complete() still waits, so no job outlives its state.
  ~JobState() {
    // A task group must be waited on before it is destroyed. An error nobody collected is dropped
    // here, because a destructor must not throw.
    if (waited) return;
    try {
      group.wait();
    } catch (...) {
    }
  }
};

namespace {
void Wait(JobState& state) {
  if (state.waited) return;
  state.waited = true;
  try {
    state.group.wait();
  } catch (...) {
    state.error = std::current_exception();
  }
  // Dependencies are completed even after an error, so none is left running; the first error is
  // the one kept.
  for (auto& dep : state.dependencies) {
    try {
      dep.Complete();
    } catch (...) {
      if (!state.error) state.error = std::current_exception();
    }
  }
}
}  // namespace

void JobHandle::Complete() {
  if (!state_) return;
  Wait(*state_);
  if (state_->error) std::rethrow_exception(state_->error);
}

bool JobHandle::IsCompleted() const {
  if (!state_ || state_->waited) return true;
  // A combined handle runs no task, so its finished flag is never set and the answer comes from
  // its dependencies.
  if (!state_->dependencies.empty())
    return std::all_of(state_->dependencies.begin(), state_->dependencies.end(),
                       [](const JobHandle& dep) { return dep.IsCompleted(); });
  // Pairs with the release store in MarkFinished: a thread that sees true also sees what the job
  // wrote.
  return state_->finished.load(std::memory_order_acquire);
}

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b) {
  JobHandle combined;
  combined.state_ = std::make_shared<JobState>();
  combined.state_->dependencies = {a, b};
  return combined;
}

void JobHandle::CompleteAll(std::span<JobHandle> handles) {
  // First in the order of the span, not in time.
  std::exception_ptr first;
  for (auto& handle : handles) {
    try {
      handle.Complete();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

struct WorkerLimitState {
  explicit WorkerLimitState(std::size_t threads) : control(tbb::global_control::max_allowed_parallelism, threads) {}
  tbb::global_control control;
};

WorkerLimit::WorkerLimit(int threads)
    : state_(std::make_unique<WorkerLimitState>(static_cast<std::size_t>(std::max(1, threads)))) {}
// Defined here because the unique_ptr needs the complete WorkerLimitState to delete it.
WorkerLimit::~WorkerLimit() = default;

bool WorkersAvailable() {
  return tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism) > 1;
}

JobHandle ScheduleJob(std::function<void()> fn, JobHandle dependsOn) {
  JobHandle handle;
  handle.state_ = std::make_shared<JobState>();
  // The state outlives the job: its destructor waits for the group.
  JobState* state = handle.state_.get();
  // The task holds a raw pointer: a shared one would let the job keep its own state alive and
  // perhaps destroy the group from inside its own task.
  handle.state_->group.run([fn = std::move(fn), dep = std::move(dependsOn), state] {
    // A destructor sets the flag, so it is also set when the dependency or fn throws.
    struct MarkFinished {
      JobState* state;
      ~MarkFinished() { state->finished.store(true, std::memory_order_release); }
    } mark{state};
    // The captured handle is const in this lambda, so a copy sharing its state is completed. If
    // that throws, fn is skipped and the error becomes this job's own.
    JobHandle before = dep;
    before.Complete();
    fn();
  });
  return handle;
}

JobHandle ScheduleParallelFor(int count, int batchSize, std::function<void(int)> fn, JobHandle dependsOn) {
  batchSize = std::max(1, batchSize);
  return ScheduleJob(
      [count, batchSize, fn = std::move(fn)] {
        // A negative count becomes an empty range, so the job still finishes, without calling fn.
        tbb::parallel_for(tbb::blocked_range<int>(0, std::max(0, count), batchSize),
                          [&](const tbb::blocked_range<int>& r) {
                            for (int i = r.begin(); i != r.end(); ++i) fn(i);
                          });
      },
      std::move(dependsOn));
}

void RunParallelFor(int count, int batchSize, void (*call)(const void*, int), const void* fn) {
  if (count <= 0) return;
  tbb::parallel_for(tbb::blocked_range<int>(0, count, std::max(1, batchSize)), [&](const tbb::blocked_range<int>& r) {
    for (int i = r.begin(); i != r.end(); ++i) call(fn, i);
  });
}

}  // namespace kestrune::engine
