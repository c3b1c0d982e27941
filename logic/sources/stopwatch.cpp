/*
 * Lets a FloatValue run as a clock and optionally picks its speed from a bool. The two systems
 * share only Stopwatch::speed, which the selector writes and the clock reads. The elapsed time is
 * kept in the FloatValue itself, so writing to that value sets the clock.
 */
#include "logic/sources/stopwatch.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/float_value.h"

namespace kestrune {

namespace {
// The range includes negative speeds, with which a clock runs backwards.
constexpr engine::NumberRange kSpeed{-1e6, 1e6};
}

void Stopwatch::DescribeFields(engine::FieldSet<Stopwatch>& f) { f.Add("speed", &Stopwatch::speed, kSpeed); }

void StopwatchSelectSpeed::DescribeFields(engine::FieldSet<StopwatchSelectSpeed>& f) {
  f.Add("boolObject", &StopwatchSelectSpeed::boolObject)
      .Add("speedIfTrue", &StopwatchSelectSpeed::speedIfTrue, kSpeed)
      .Add("speedIfFalse", &StopwatchSelectSpeed::speedIfFalse, kSpeed);
}

void StopwatchSelectSpeed::Sys::OnUpdate() {
  ForEach<StopwatchSelectSpeed, Stopwatch>([](StopwatchSelectSpeed& select, Stopwatch& stopwatch) {
    const engine::GameObject& object = RequireObject(select.boolObject, select.gameObject(), "boolObject");
    const bool isTrue = RequireComponent<BoolValue>(object, "StopwatchSelectSpeed.boolObject").isTrue;
    // Rewritten in each update, so a speed authored on the Stopwatch has no lasting effect beside
    // a selector.
    stopwatch.speed = isTrue ? select.speedIfTrue : select.speedIfFalse;
  });
}

void Stopwatch::Sys::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  // A frame of 0.5 s at speed -2 lowers the value by 1, and speed 0 holds it.
  ForEach<Stopwatch, FloatValue>([dt](Stopwatch& stopwatch, FloatValue& value) { value.value += dt * stopwatch.speed; });
}

template void engine::ComponentRegistry::Register<Stopwatch>();
template void engine::ComponentRegistry::Register<StopwatchSelectSpeed>();
template void SystemRegistry::Register<Stopwatch::Sys>(std::string_view);
template void SystemRegistry::Register<StopwatchSelectSpeed::Sys>(std::string_view);

}  // namespace kestrune
