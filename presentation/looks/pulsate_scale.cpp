/*
 * Drives an element's local scale with a sine of real time and sets a fixed scale when the pulse
 * is disabled. Nothing accumulates between frames: the scale follows from the clock and the fields
 * alone, so pulses of equal frequency stay in step whenever they were enabled.
 */
#include "presentation/looks/pulsate_scale.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void PulsateScale::DescribeFields(engine::FieldSet<PulsateScale>& f) {
  f.Add("frequency", &PulsateScale::frequency, {-1000, 1000})
      .Add("baseScale", &PulsateScale::baseScale, {-1e4, 1e4})
      .Add("amplitude", &PulsateScale::amplitude, {-1e4, 1e4});
}

void PulsateScale::Sys::OnUpdateInstance(PulsateScale& pulse) {
  const double t = engine::Clock::realtimeSinceStartup();
  const double phase = 2.0 * 3.14159265358979323846 * pulse.frequency * t;
  // With the default fields, t = 0.125 s gives a phase of pi/2 and a scale of 1.01; t = 0.375 s
  // gives 0.99.
  const float s = static_cast<float>(pulse.amplitude * std::sin(phase) + pulse.baseScale);
  pulse.transform().SetLocalScale({s, s, s});
}

void PulsateScale::ReactiveSys::OnDisable(PulsateScale& pulse) { pulse.transform().SetLocalScale({1, 1, 0}); }

template void engine::ComponentRegistry::Register<PulsateScale>();
template void SystemRegistry::Register<PulsateScale::Sys>(std::string_view);
template void SystemRegistry::Register<PulsateScale::ReactiveSys>(std::string_view);

}  // namespace kestrune
