/*
 * Pumps pressure into fluid lines by adding a sine, scaled by the physics time step, to the x of
 * their cells. All three updates collect the lines below their target, advance a phase kept in the
 * component and then add to each cell; the sine follows time alone, the distance along chained
 * lines, or the distance within one line. The phase moves once per tick, before the loop over the
 * lines, so all lines see the same value, and it stands still while no target is set.
 */
#include "lines/input/fluid_pressure_waves.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/input/fluid_group_lines.h"

namespace kestrune {

namespace {

constexpr float kPi = 3.1415927f;
// Reaches below zero, so speeds and pressures may be negative.
constexpr engine::NumberRange kAny{-1e9, 1e9};
// A wavelength below this is an authoring slip, not a wave.
constexpr engine::NumberRange kWaveSize{1e-4, 1e9};

// The lines under the waves' target (none while it is not set) into `lines`.
bool CollectWaveLines(const engine::Component& waves, const char* name, std::vector<engine::GameObject*>& lines) {
  engine::GameObject* root = TargetGroupOf(waves, name);
  if (!root) return false;
  CollectLinePositionObjects(*root, lines);
  return true;
}

// Both callers divide by size, and a value set from code is not held to kWaveSize. They call this
// before looking up the target, so a bad size throws even while no target is set. The negated test
// also catches NaN.
void NeedPositiveSize(float size, const engine::Component& waves, const char* name) {
  if (!(size > 0) || !std::isfinite(size))
    throw std::runtime_error(std::string(name) + " on " + waves.gameObject().name() + ": size must be greater than 0");
}

}  // namespace

void FluidPressureWaves::PressureForce::DescribeFields(engine::FieldSet<PressureForce>& f) {
  f.Add("position", &PressureForce::position, kAny)
      .Add("frequency", &PressureForce::frequency, kAny)
      .Add("pressure", &PressureForce::pressure, kAny);
}

void FluidPressureWaves::DescribeFields(engine::FieldSet<FluidPressureWaves>& f) {
  f.Add("forces", &FluidPressureWaves::forces);
}

void FluidPressureWavesOld::DescribeFields(engine::FieldSet<FluidPressureWavesOld>& f) {
  f.Add("position", &FluidPressureWavesOld::position, kAny)
      .Add("speed", &FluidPressureWavesOld::speed, kAny)
      .Add("size", &FluidPressureWavesOld::size, kWaveSize)
      .Add("pressure", &FluidPressureWavesOld::pressure, kAny);
}

void FluidPressureWavesSynchronized::DescribeFields(engine::FieldSet<FluidPressureWavesSynchronized>& f) {
  f.Add("position", &FluidPressureWavesSynchronized::position, kAny)
      .Add("speed", &FluidPressureWavesSynchronized::speed, kAny)
      .Add("size", &FluidPressureWavesSynchronized::size, kWaveSize)
      .Add("pressure", &FluidPressureWavesSynchronized::pressure, kAny);
}

void FluidPressureWaves::Sys::OnUpdateInstance(FluidPressureWaves& waves) {
  constexpr const char* kName = "FluidPressureWaves";
  const float dt = PhysicsTime::dt;
  if (!CollectWaveLines(waves, kName, lines_)) return;
  // Turns cycles into radians: at dt 0.02 and frequency 5 a tick adds 0.2 pi, so ten ticks make
  // one cycle.
  for (PressureForce& force : waves.forces) force.position += dt * force.frequency * 2 * kPi;
  for (engine::GameObject* line : lines_) {
    Fluid1D& fluid = RequireLineComponent<Fluid1D>(*line, kName);
    for (const PressureForce& force : waves.forces) {
      const float add = force.pressure * std::sin(force.position) * dt;
      for (glm::vec2& cell : fluid.cell) cell.x += add;
    }
  }
}

void FluidPressureWavesOld::Sys::OnUpdateInstance(FluidPressureWavesOld& waves) {
  constexpr const char* kName = "FluidPressureWavesOld";
  NeedPositiveSize(waves.size, waves, kName);
  const float dt = PhysicsTime::dt;
  if (!CollectWaveLines(waves, kName, lines_)) return;
  waves.position += dt * waves.speed;
  for (engine::GameObject* line : lines_) {
    Fluid1D& fluid = RequireLineComponent<Fluid1D>(*line, kName);
    const float start = RequireLineComponent<LineStartOffset>(*line, kName).offset;
    const float z = Fluid1DUtils::GetCellSize(fluid);
    for (int k = 0; k < fluid.cellCount(); ++k) {
      // Subtracting position moves the wave towards higher cells when speed is positive. With size
      // 4, cell size 0.5, offset 0 and position 1, cell 4 lies at (2 + 0 - 1) / 4, a quarter wave,
      // where the sine is 1.
      const float phase = (z * static_cast<float>(k) + start - waves.position) / waves.size * 2 * kPi;
      fluid.cell[static_cast<std::size_t>(k)].x += dt * waves.pressure * std::sin(phase);
    }
  }
}

void FluidPressureWavesSynchronized::Sys::OnUpdateInstance(FluidPressureWavesSynchronized& waves) {
  constexpr const char* kName = "FluidPressureWavesSynchronized";
  NeedPositiveSize(waves.size, waves, kName);
  const float dt = PhysicsTime::dt;
  if (!CollectWaveLines(waves, kName, lines_)) return;
  waves.position += dt * waves.speed;
  for (engine::GameObject* line : lines_) {
    Fluid1D& fluid = RequireLineComponent<Fluid1D>(*line, kName);
    const float length = RequireLineComponent<LineLength>(*line, kName).length;
    const float z = Fluid1DUtils::GetCellSize(fluid);
    // The wavelength is bent to fit the line: length 10 and size 3 give 3.33, rounded to 3 waves
    // of 3.33 units, while size 4 gives 2.5, rounded to 2 waves of 5.
    const float waveCount = std::nearbyint(length / waves.size);
    // Without a whole wave (or without length) the line pulses as one.
    const float waveLength = waveCount > 0 && length > 0 ? length / waveCount : 0;
    for (int k = 0; k < fluid.cellCount(); ++k) {
      const float along = waveLength > 0 ? z * static_cast<float>(k) / waveLength : 0;
      // Both along and position count in waves here. Position is added, so a positive speed runs
      // the wave towards the line's start, opposite to FluidPressureWavesOld. Cell 0 has along 0
      // on every line, which keeps the starts in step.
      fluid.cell[static_cast<std::size_t>(k)].x += dt * waves.pressure * std::sin((along + waves.position) * 2 * kPi);
    }
  }
}

template void engine::ComponentRegistry::Register<FluidPressureWaves>();
template void engine::ComponentRegistry::Register<FluidPressureWavesOld>();
template void engine::ComponentRegistry::Register<FluidPressureWavesSynchronized>();
template void SystemRegistry::Register<FluidPressureWaves::Sys>(std::string_view);
template void SystemRegistry::Register<FluidPressureWavesOld::Sys>(std::string_view);
template void SystemRegistry::Register<FluidPressureWavesSynchronized::Sys>(std::string_view);

}  // namespace kestrune
