// Times one tick's game work against the physics world step that follows it, over the
// benchmark's iterations (warmed first, so scratch lists have reached their size). Counters:
// work_ms and step_ms a tick, work_over_step, and the work's allocations a tick.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/allocation_count.h"
#include "engine/physics/physics_2d.h"

namespace kestrune::bench {

template <class Work>
void MeasureWorkAgainstWorldStep(benchmark::State& state, float step, Work&& work, int warmTicks = 5) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  engine::Physics2D::Simulate(step);  // builds the bodies
  for (int i = 0; i < warmTicks; ++i) {
    work();
    engine::Physics2D::Simulate(step);
  }
  double workTotal = 0, stepTotal = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = AllocationCount();
    const auto t0 = Clock::now();
    work();
    const auto t1 = Clock::now();
    allocations += AllocationCount() - before;
    engine::Physics2D::Simulate(step);
    const auto t2 = Clock::now();
    workTotal += seconds(t1 - t0);
    stepTotal += seconds(t2 - t1);
    state.SetIterationTime(seconds(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["work_ms"] = 1000.0 * workTotal / n;
  state.counters["step_ms"] = 1000.0 * stepTotal / n;
  state.counters["work_over_step"] = stepTotal > 0 ? workTotal / stepTotal : 0;
  state.counters["allocsPerTick"] = static_cast<double>(allocations) / n;
}

}  // namespace kestrune::bench
