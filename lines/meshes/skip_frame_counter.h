#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Lets an object do its per-frame work only on some frames: it is active when the remaining
// count is 0. With skipCount 1 the count alternates 1, 0 (active every second frame, starting
// inactive); with skipCount k the object is active on every (k + 1)-th frame.
class SkipFrameCounter : public AutoSystemData<SkipFrameCounter> {
  KESTRUNE_COMPONENT(SkipFrameCounter, AutoSystemData<SkipFrameCounter>)

 public:
  static void DescribeFields(engine::FieldSet<SkipFrameCounter>& f);
  int skipCount = 1;
  int currentRemainingSkipCount = 0;

  // UpdateSystems 29: counts down, and starts again from skipCount after an active frame.
  struct Sys : SimpleSystem<SkipFrameCounter> {
    void OnUpdateInstance(SkipFrameCounter& counter) override;
  };
};

namespace SkipFrameCounterUtils {
// True when the object has no SkipFrameCounter or its remaining count is 0.
bool IsFrameActive(const engine::GameObject& object);
}  // namespace SkipFrameCounterUtils

}  // namespace kestrune
