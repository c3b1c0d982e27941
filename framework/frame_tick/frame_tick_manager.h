#pragma once

#include <array>
#include <string_view>

#include "engine/platform/enum_names.h"
#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The frame-tick clock: decides once per frame whether the frame is a tick. Ticks come at a
// nominal `fps`, at most one per frame; ticks a slow frame missed are counted, not made up.
class FrameTickManager : public AutoSystemData<FrameTickManager> {
  KESTRUNE_COMPONENT(FrameTickManager, AutoSystemData<FrameTickManager>)

 public:
  enum class UpdateMode { Auto = 0, Manual = 1 };

  int fps = 24;                  // ticks per second; below 1 counts as 1
  float tickDeltaTime = 0;       // s, 1 / fps, recomputed every frame
  float time = 0;                // s, tickDeltaTime summed over all ticks
  float localTime = 0;           // s, frame deltas since the last reset, before this frame's
  UpdateMode updateMode = UpdateMode::Auto;
  bool updateEveryFrame = false;  // Auto mode: every frame is a tick (scene prewarm)
  bool skipFrame = false;         // Manual mode: request for exactly one tick
  int tickCount = 0;
  float tickReferenceTime = 0;  // s, localTime of the last tick
  int skippedTickCount = 0;     // ticks beyond the one taken that fitted into this frame
  bool isTick = false;
  bool fastForward = false;
  bool blockEscape = false;  // Escape must not act as a button
  float realTickDeltaTime = 0;  // s, game time between the last two ticks

  // 1 / fps, with an fps below 1 taken as 1 (warned once per manager) so it never divides by 0.
  float TickLength();

  static void DescribeFields(engine::FieldSet<FrameTickManager>& f);

 private:
  bool warnedFps_ = false;
};

// Makes the tick decision (frame order 16).
class FrameTickPrepareSystem : public SimpleSystem<FrameTickManager> {
 public:
  void OnUpdateInstance(FrameTickManager& manager) override;
  // The decision for one frame of dt seconds (scaled game time).
  static void Decide(FrameTickManager& manager, float dt);
};

// Development keys (frame order 15): T steps single ticks, Escape returns to automatic ticks, F
// fast-forwards at time scale 5. Keys are read only in the development mode.
class FrameTickDebugInputSystem : public SimpleSystem<FrameTickManager> {
 public:
  void OnUpdateInstance(FrameTickManager& manager) override;
};

// A profiling marker at its place in the frame; it does nothing.
class FrameTickProfileSystem : public SimpleSystem<FrameTickManager> {
 public:
  void OnUpdateInstance(FrameTickManager&) override {}
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::FrameTickManager::UpdateMode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::FrameTickManager::UpdateMode>, 2> values{
      {{"Auto", kestrune::FrameTickManager::UpdateMode::Auto},
       {"Manual", kestrune::FrameTickManager::UpdateMode::Manual}}};
};
