#pragma once

#include <memory>
#include <vector>

#include "characters/movement/step_sequence.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

// The gaits of a movement settings component (for instance a walk and a run). Shared by every
// character whose settings hold it; its cache is computed once, on first use.
// In files: {"stepSequences": [{"asset": "gaits/kid_walk.json"}, ...]}, each entry set.
struct StepSequenceCollection {
  std::vector<std::shared_ptr<StepSequence>> stepSequences;
  std::shared_ptr<StepSequence> fastestSequence;  // none when every gait has speed 0
  std::shared_ptr<StepSequence> slowestSequence;
  bool cached = false;
  float possibleMaxSpeed = 0;  // world units per second
  float minMoveDistance = 0;   // world units
  float minMoveSpeed = 0;      // world units per second

  // Gaits a file may list.
  static constexpr int kMaxSequences = 16;

  // Only stepSequences: the derived values are refused in files.
  static void DescribeFields(engine::FieldSet<StepSequenceCollection>& f);
};

namespace StepSequenceCollectionUtils {
// Derives the gait-wide values when not cached; throws (and stays uncached) when an entry is
// unset or a gait cannot derive its own values.
void CheckCache(StepSequenceCollection& coll);
float GetMinMoveDist(StepSequenceCollection& coll);
float GetMinMoveSpeed(StepSequenceCollection& coll);
float GetPossibleMaxSpeed(StepSequenceCollection& coll);
const std::shared_ptr<StepSequence>& GetFastestSequence(StepSequenceCollection& coll);
}  // namespace StepSequenceCollectionUtils

}  // namespace kestrune
