#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class DeltaTimeDebug;
class FpsManager;
class FrameTickDebug;

// Beside a Text, a DeltaTimeDebug and a FrameTickDebug: a development overlay of the frame
// tick and frame rate figures, written every frame.
class UIPerformanceDisplay : public AutoSystemData<UIPerformanceDisplay> {
  KESTRUNE_COMPONENT(UIPerformanceDisplay, AutoSystemData<UIPerformanceDisplay>)

 public:
  static void DescribeFields(engine::FieldSet<UIPerformanceDisplay>&) {}

  struct Sys : SimpleSystem<UIPerformanceDisplay> {
    void OnUpdateInstance(UIPerformanceDisplay& display) override;
    std::string scratch;  // reused, so a warm frame allocates nothing
  };
};

struct UIPerformanceDisplayUtils {
  // The overlay's lines into `out` (emptied first): the ticks oldest to newest, the tick rate,
  // an empty line, the frame rate, then the frame-rate manager's figures ("-" without one: the
  // shipped game leaves the frame rate to the display).
  static void Write(std::string& out, const FrameTickDebug& ticks, const DeltaTimeDebug& frames, const FpsManager* fps);
};

}  // namespace kestrune
