#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/movement/step_pair.h"
#include "engine/core/files/field_set.h"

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

  // Only the pairs and keepAcceleration: the derived values are refused in files.
  static void DescribeFields(engine::FieldSet<StepSequenceElementData>& f);
};

// One gait: step states from the slowest (0) to the fastest.
//
// An asset: a gait file under gaits/ (format in assets/README.md) holds `firstStepMode` and
// `stepData`. It is loaded once per path and shared by every collection that names it, so its
// cache is computed once for all of them, with the tick length of that moment.
struct StepSequence {
  std::vector<StepSequenceElementData> stepData;
  bool cached = false;  // false after loading, so the derived values are recomputed on next use
  float _maxSpeed = 0;
  float _minMoveDist = 0;
  FirstStepSideMode firstStepMode = FirstStepSideMode::Random;

  // States a gait file may hold, far above any real gait.
  static constexpr int kMaxStates = 64;

  static void DescribeFields(engine::FieldSet<StepSequence>& f);
  // Throws AssetFileError naming the file and the field for a bad file: no state or more than
  // kMaxStates, a state without any step, keepAcceleration on the last state (it would ask for
  // a state past the last), or a bad pair.
  static std::shared_ptr<StepSequence> LoadAsset(const std::string& path);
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
