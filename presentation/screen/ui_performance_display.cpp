/*
 * Builds a text of tick and frame figures and shows it in the Text beside the component. At each
 * update the system gathers the two debug components and the optional FpsManager, Write formats
 * them into a shared buffer, and the result is copied to the Text if it changed.
 */
#include "presentation/screen/ui_performance_display.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/ui/text/text.h"
#include "framework/frame_tick/delta_time_debug.h"
#include "framework/frame_tick/fps_manager.h"
#include "framework/frame_tick/frame_tick_debug.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

namespace {
// 1 / the mean of a history, or "-" while it is empty.
void WriteRate(std::string& out, const ValueHistory<float>& history) {
  // An empty history has no mean to divide by.
  if (history.valueCount == 0) {
    out += '-';
    return;
  }
  // The mean is taken over the times, not the rates: 0.01 and 0.03 seconds average 0.02 and show
  // 50.00, where averaging the rates 100 and 33.33 would show 66.67.
  fmt::format_to(std::back_inserter(out), "{:.2f}", 1.0f / ValueHistoryUtils::GetAvg(history));
}
}  // namespace

void UIPerformanceDisplayUtils::Write(std::string& out, const FrameTickDebug& ticks, const DeltaTimeDebug& frames,
                                      const FpsManager* fps) {
  out.clear();
  out += "Ticks: ";
  const ValueHistory<float>& counts = ticks.tickCountHistory;
  // Counts stored as 2, 1, 3 therefore print as "3, 1, 2". An empty history skips the loop and
  // leaves the line blank after its label.
  for (int i = counts.valueCount - 1; i >= 0; --i) {  // the history keeps the newest first
    if (i != counts.valueCount - 1) out += ", ";
    fmt::format_to(std::back_inserter(out), "{:.0f}", counts.values[static_cast<std::size_t>(i)]);
  }
  out += "\nTick fps: ";
  WriteRate(out, ticks.realTickDeltaTime);
  out += "\n\nFrame fps: ";
  WriteRate(out, frames.deltaTimeHistory);
  // The four labels stay, so the overlay has the same number of lines with or without a manager.
  if (!fps) {
    out += "\nVsync: -\nRefresh Rate: -\nDesired fps: -\nTarget fps: -";
    return;
  }
  fmt::format_to(std::back_inserter(out), "\nVsync: {}\nRefresh Rate: {}\nDesired fps: {}\nTarget fps: {}",
                 fps->vsyncCount, fps->refreshRate, fps->desiredFrameRate, fps->targetFrameRate);
}

void UIPerformanceDisplay::Sys::OnUpdateInstance(UIPerformanceDisplay& display) {
  const engine::GameObject& object = display.gameObject();
  auto& text = RequireComponent<engine::Text>(object, kTypeName);
  const auto& ticks = RequireComponent<FrameTickDebug>(object, kTypeName);
  const auto& frames = RequireComponent<DeltaTimeDebug>(object, kTypeName);
  // The buffer is shared by the displays this system updates; Write clears it first, so nothing
  // carries over between them.
  UIPerformanceDisplayUtils::Write(scratch, ticks, frames, FirstInstance<FpsManager>::Object());
  if (text.text != scratch) text.text = scratch;
}

template void engine::ComponentRegistry::Register<UIPerformanceDisplay>();
template void SystemRegistry::Register<UIPerformanceDisplay::Sys>(std::string_view);

}  // namespace kestrune
