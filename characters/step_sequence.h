#pragma once

#include <memory>
#include <vector>

#include "characters/step_pair.h"

namespace kestrune {

// One step state of a gait. The pairs and keepAcceleration are authored; the distances (world
// units) and the speed (world units per second) are derived by the sequence's cache.
struct StepSequenceElementData {
  std::shared_ptr<StepPair> speedupStep;   // leads to the next state
  std::shared_ptr<StepPair> slowdownStep;  // leads to the previous state
  std::shared_ptr<StepPair> keepSpeedStep;
  // A character that entered this state by speeding up keeps speeding up (and one slowing down
  // keeps slowing down); an earlier state's speed-up distance also runs on through it.
  bool keepAcceleration = false;
  float minDistanceUntilStopForSameSpeed = 0;
  float minDistanceUntilStopForSpeedup = 0;
  float minDistanceUntilStopForSlowdown = 0;
  float targetSpeed = 0;
};

// One gait: step states from the slowest (0) to the fastest.
struct StepSequence {
  std::vector<StepSequenceElementData> stepData;
  bool cached = false;  // false after loading, so the derived values are recomputed on next use
  float _maxSpeed = 0;
  float _minMoveDist = 0;
  FirstStepSideMode firstStepMode = FirstStepSideMode::Random;
};

namespace StepSequenceUtils {
// Derives every state's values when not cached. The tick length is that of the scene's
// FrameTickManager; throws when there is none or the sequence has no state.
void CheckCache(StepSequence& seq);
// The same with a given tick length in seconds (must be positive and finite).
void CheckCache(StepSequence& seq, float tickLength);
// Element `id` with the cache ensured; null when id is out of range.
const StepSequenceElementData* GetCached(StepSequence& seq, int id);
// The state's speed; an id above the last is the last, a negative one (or no state) gives 0.
float GetTargetSpeedForState(StepSequence& seq, int stateId);
float GetMinSpeedInState(StepSequence& seq, int stateId);
float GetMaxSpeedInState(StepSequence& seq, int stateId);
float GetMaxSpeed(StepSequence& seq);
float GetMinMoveDist(StepSequence& seq);
void UpdateCacheForItem(StepSequence& seq, int itemId, float tickLength);
}  // namespace StepSequenceUtils

}  // namespace kestrune
