/*
 * Steps every counter once per update and lets other code ask whether an object is active on the
 * current frame.
 */
#include "lines/meshes/skip_frame_counter.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void SkipFrameCounter::DescribeFields(engine::FieldSet<SkipFrameCounter>& f) {
  f.Add("skipCount", &SkipFrameCounter::skipCount, {0, 1e6})
      .Add("currentRemainingSkipCount", &SkipFrameCounter::currentRemainingSkipCount, {0, 1e6});
}

void SkipFrameCounter::Sys::OnUpdateInstance(SkipFrameCounter& counter) {
  // From 0 with skipCount 2 the count runs 2, 1, 0, 2, so the reload itself is an inactive frame;
  // with skipCount 0 it stays at 0 and each frame is active.
  if (counter.currentRemainingSkipCount > 0)
    --counter.currentRemainingSkipCount;
  else
    counter.currentRemainingSkipCount = counter.skipCount;
}

bool SkipFrameCounterUtils::IsFrameActive(const engine::GameObject& object) {
  const SkipFrameCounter* counter = object.GetComponent<SkipFrameCounter>();
  return !counter || counter->currentRemainingSkipCount == 0;
}

template void engine::ComponentRegistry::Register<SkipFrameCounter>();
template void SystemRegistry::Register<SkipFrameCounter::Sys>(std::string_view);

}  // namespace kestrune
