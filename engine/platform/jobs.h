#pragma once

#include <functional>
#include <memory>
#include <span>

namespace kestrune::engine {

struct JobState;

// Jobs run on worker threads and everything else is main-thread only: a job touches only the
// plain data handed to it, never engine objects, registries or the log.
// A handle to work scheduled on the worker threads. An empty handle is already complete.
// Complete() waits for the job and its dependencies and rethrows what the job threw.
class JobHandle {
 public:
  JobHandle() = default;

  void Complete();
  // True once the job has run (Complete() then returns without waiting); never blocks.
  bool IsCompleted() const;
  bool empty() const { return !state_; }

  static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b);
  // Waits for every handle; when several jobs threw, the first exception is rethrown after all
  // of them have finished.
  static void CompleteAll(std::span<JobHandle> handles);

 private:
  friend JobHandle ScheduleJob(std::function<void()>, JobHandle);
  friend JobHandle ScheduleParallelFor(int, int, std::function<void(int)>, JobHandle);
  std::shared_ptr<JobState> state_;
};

// False when parallelism is limited to one thread: a job then runs only when completed, so
// waiting for IsCompleted() without completing would wait for ever.
bool WorkersAvailable();

// Limits the threads that run jobs while it lives (1: jobs run on the main thread when
// completed), as a repeatable run needs.
class WorkerLimit {
 public:
  explicit WorkerLimit(int threads);
  ~WorkerLimit();
  WorkerLimit(const WorkerLimit&) = delete;
  WorkerLimit& operator=(const WorkerLimit&) = delete;

 private:
  std::unique_ptr<struct WorkerLimitState> state_;
};

// Runs fn on a worker thread once dependsOn has completed.
JobHandle ScheduleJob(std::function<void()> fn, JobHandle dependsOn = {});
// Runs fn(i) for i in [0, count), in batches of about batchSize indices, once dependsOn is done.
JobHandle ScheduleParallelFor(int count, int batchSize, std::function<void(int)> fn,
                              JobHandle dependsOn = {});

// Runs fn(i) for i in [0, count) on the worker threads, in batches of about batchSize indices,
// and returns once all have run, rethrowing what a call threw. It allocates nothing of its own,
// so a walk repeated every tick that needs no handle costs no allocation.
void RunParallelFor(int count, int batchSize, void (*call)(const void* fn, int i), const void* fn);
template <class F>
void RunParallelFor(int count, int batchSize, const F& fn) {
  RunParallelFor(count, batchSize, [](const void* f, int i) { (*static_cast<const F*>(f))(i); }, &fn);
}

}  // namespace kestrune::engine
