/*
 * Combines the derived values of several gaits into limits for the whole collection, and remembers
 * the slowest and fastest gait. Each getter runs CheckCache first, which in turn makes each gait
 * fill its own cache. Once `cached` is set, later changes to the list or its gaits go unnoticed
 * until it is cleared.
 */
#include "characters/movement/step_sequence_collection.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kestrune::StepSequenceCollectionUtils {

void CheckCache(StepSequenceCollection& coll) {
  if (coll.cached) return;
  constexpr float kLargest = std::numeric_limits<float>::max();

  // Unset entries are passed over here; the first of equal speeds wins.
  std::shared_ptr<StepSequence> slowest, fastest;
  float slowestSpeed = kLargest, fastestSpeed = 0;
  for (const auto& seq : coll.stepSequences) {
    if (!seq) continue;
    const float speed = StepSequenceUtils::GetMaxSpeed(*seq);
    if (speed < slowestSpeed) slowestSpeed = speed, slowest = seq;
    if (speed > fastestSpeed) fastestSpeed = speed, fastest = seq;
  }

  // An empty list keeps these starting values: maximum speed 0 and both minimums at the largest
  // float.
  float maxSpeed = 0, minDist = kLargest, minSpeed = kLargest;
  for (const auto& seq : coll.stepSequences) {
    if (!seq) throw std::runtime_error("a step sequence collection has an unset gait");
    maxSpeed = std::max(maxSpeed, StepSequenceUtils::GetMaxSpeed(*seq));
    minDist = std::min(minDist, StepSequenceUtils::GetMinMoveDist(*seq));
    // State 0's lower bound is half its target speed, so gaits starting at 2 and 3 give a minimum
    // of 1.
    minSpeed = std::min(minSpeed, StepSequenceUtils::GetMinSpeedInState(*seq, 0));
  }

  // Stored only after both loops, so a throw leaves the earlier values untouched.
  coll.slowestSequence = slowest;
  coll.fastestSequence = fastest;
  coll.possibleMaxSpeed = maxSpeed;
  coll.minMoveDistance = minDist;
  coll.minMoveSpeed = minSpeed;
  coll.cached = true;
}

float GetMinMoveDist(StepSequenceCollection& coll) {
  CheckCache(coll);
  return coll.minMoveDistance;
}

float GetMinMoveSpeed(StepSequenceCollection& coll) {
  CheckCache(coll);
  return coll.minMoveSpeed;
}

float GetPossibleMaxSpeed(StepSequenceCollection& coll) {
  CheckCache(coll);
  return coll.possibleMaxSpeed;
}

const std::shared_ptr<StepSequence>& GetFastestSequence(StepSequenceCollection& coll) {
  CheckCache(coll);
  return coll.fastestSequence;
}

}  // namespace kestrune::StepSequenceCollectionUtils
