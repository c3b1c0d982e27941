/*
 * Derives stopping distances and speeds for the states of a gait from the root motion of its step
 * pairs, and answers queries about them. The getters go through CheckCache, which fills all states
 * once and then returns early until `cached` is cleared. Code that changes the steps or the tick
 * length must therefore clear that flag, or the old values stay in use.
 */
#include "characters/movement/step_sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/frame_tick/frame_tick_manager.h"

namespace kestrune::StepSequenceUtils {
namespace {

float Distance(const std::shared_ptr<StepPair>& pair) { return pair ? pair->FullOffsetDistance() : 0.0f; }

// The pair taken when a preferred kind is missing.
const std::shared_ptr<StepPair>& Either(const std::shared_ptr<StepPair>& first,
                                        const std::shared_ptr<StepPair>& second) {
  return first ? first : second;
}

}  // namespace

void UpdateCacheForItem(StepSequence& seq, int itemId, float tickLength) {
  auto& steps = seq.stepData;
  const int n = static_cast<int>(steps.size());
  if (itemId < 0 || itemId >= n) throw std::out_of_range("step state index out of range");
  StepSequenceElementData& item = steps[itemId];

  // Stopping from state 0 needs no further step, so the walk down ends at state 1.
  float slowdown = 0;
  for (int k = itemId; k >= 1; --k) slowdown += Distance(Either(steps[k].slowdownStep, steps[k].keepSpeedStep));
  item.minDistanceUntilStopForSlowdown = slowdown;
  // With slow-down steps of 1 and 2 units in states 1 and 2, state 2 needs 3 units to stop; a
  // keep-speed step of 1.5 first makes it 4.5.
  item.minDistanceUntilStopForSameSpeed = Distance(item.keepSpeedStep) + slowdown;

  if (itemId == n - 1) {
    item.minDistanceUntilStopForSpeedup = item.minDistanceUntilStopForSameSpeed;
  } else {
    // Speeding up runs on through states that keep accelerating; the last state never adds.
    float sum = 0;
    bool counted = false;
    for (int k = itemId; k < n - 1; ++k) {
      // The flag is tested only after a distance has been counted, so the starting state always
      // contributes its own step. With speed-up steps of 1, 2 and 3 in states 0 to 2 of four, and
      // keepAcceleration on state 1 only, the sum from state 0 is 1 + 2 = 3.
      if (counted && !steps[k].keepAcceleration) break;
      const auto& pair = Either(steps[k].speedupStep, steps[k].keepSpeedStep);
      if (!pair) continue;
      sum += pair->FullOffsetDistance();
      counted = true;
    }
    item.minDistanceUntilStopForSpeedup = sum + slowdown;
  }

  const auto& speedPair = Either(Either(item.keepSpeedStep, item.speedupStep), item.slowdownStep);
  // Distance per tick over seconds per tick gives units per second: 0.05 units at a tick of 0.02 s
  // is 2.5.
  item.targetSpeed = speedPair ? speedPair->MovementPerTick() / tickLength : 0.0f;
}

void CheckCache(StepSequence& seq, float tickLength) {
  if (seq.cached) return;
  if (seq.stepData.empty()) throw std::runtime_error("a step sequence needs at least one step state");
  // The negated comparison also rejects NaN, for which `tickLength <= 0` would be false.
  if (!(tickLength > 0) || !std::isfinite(tickLength))
    throw std::invalid_argument("a step sequence needs a positive, finite tick length");
  const int n = static_cast<int>(seq.stepData.size());
  for (int i = 0; i < n; ++i) UpdateCacheForItem(seq, i, tickLength);
  seq._maxSpeed = seq.stepData.back().targetSpeed;
  const StepSequenceElementData& first = seq.stepData.front();
  seq._minMoveDist =
      first.speedupStep ? first.minDistanceUntilStopForSpeedup : first.minDistanceUntilStopForSameSpeed;
  // Set last, so that a throw above leaves the sequence uncached and the next query tries again.
  seq.cached = true;
}

void CheckCache(StepSequence& seq) {
  if (seq.cached) return;
  FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
  if (!manager) throw std::runtime_error("step sequence speeds need a FrameTickManager in the scene");
  // TickLength never divides by 0, unlike a tickDeltaTime not yet set this frame.
  CheckCache(seq, manager->TickLength());
}

const StepSequenceElementData* GetCached(StepSequence& seq, int id) {
  // Checked before the cache, so an id out of range gives null even where no FrameTickManager
  // exists.
  if (id < 0 || id >= static_cast<int>(seq.stepData.size())) return nullptr;
  CheckCache(seq);
  return &seq.stepData[id];
}

float GetTargetSpeedForState(StepSequence& seq, int stateId) {
  const int last = static_cast<int>(seq.stepData.size()) - 1;
  const StepSequenceElementData* item = GetCached(seq, std::min(stateId, last));
  return item ? item->targetSpeed : 0.0f;
}

// State 0 averages with the 0 of state -1, so its lower bound is half its own speed.
float GetMinSpeedInState(StepSequence& seq, int stateId) {
  return 0.5f * (GetTargetSpeedForState(seq, stateId - 1) + GetTargetSpeedForState(seq, stateId));
}

// For the last state, the id above is clamped back to it, so the upper bound equals its own speed.
float GetMaxSpeedInState(StepSequence& seq, int stateId) {
  return 0.5f * (GetTargetSpeedForState(seq, stateId) + GetTargetSpeedForState(seq, stateId + 1));
}

float GetMaxSpeed(StepSequence& seq) {
  CheckCache(seq);
  return seq._maxSpeed;
}

float GetMinMoveDist(StepSequence& seq) {
  CheckCache(seq);
  return seq._minMoveDist;
}

}  // namespace kestrune::StepSequenceUtils
