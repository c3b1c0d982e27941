#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Three ways of pumping a line network with sine pressure waves. Each works on every line (an
// object with a LinePositions and a Fluid1D) on its Fluid1DGroupTarget's root and the root's
// active descendants, once per physics tick, before the fluid pass; nothing happens while the
// targetGroup is not set. Lines without cells are skipped.

// Every cell of every line rises and falls together, one sine per force.
class FluidPressureWaves : public AutoSystemData<FluidPressureWaves> {
  KESTRUNE_COMPONENT(FluidPressureWaves, AutoSystemData<FluidPressureWaves>)

 public:
  struct PressureForce {
    float position = 0;   // phase, radians
    float frequency = 1;  // cycles per second
    float pressure = 0;   // amplitude per second
    static void DescribeFields(engine::FieldSet<PressureForce>& f);
  };
  static void DescribeFields(engine::FieldSet<FluidPressureWaves>& f);
  std::vector<PressureForce> forces;

  // PhysicsSystems 76.
  struct Sys : SimpleSystem<FluidPressureWaves> {
    void OnUpdateInstance(FluidPressureWaves& waves) override;

   private:
    std::vector<engine::GameObject*> lines_;  // reused
  };
};

// A sine of wavelength `size` travelling along chained lines (each line's cells are placed at
// its LineStartOffset) at `speed`.
class FluidPressureWavesOld : public AutoSystemData<FluidPressureWavesOld> {
  KESTRUNE_COMPONENT(FluidPressureWavesOld, AutoSystemData<FluidPressureWavesOld>)

 public:
  static void DescribeFields(engine::FieldSet<FluidPressureWavesOld>& f);
  float position = 0;  // travelling phase, line units
  float speed = 1;     // units per second
  float size = 1;      // wavelength, units, > 0
  float pressure = 0;  // amplitude per second

  // PhysicsSystems 77.
  struct Sys : SimpleSystem<FluidPressureWavesOld> {
    void OnUpdateInstance(FluidPressureWavesOld& waves) override;

   private:
    std::vector<engine::GameObject*> lines_;
  };
};

// Every line carries a whole number of waves (its length / `size`, rounded half to even), all
// in step at the line starts; a line shorter than half a wave pulses as one.
class FluidPressureWavesSynchronized : public AutoSystemData<FluidPressureWavesSynchronized> {
  KESTRUNE_COMPONENT(FluidPressureWavesSynchronized, AutoSystemData<FluidPressureWavesSynchronized>)

 public:
  static void DescribeFields(engine::FieldSet<FluidPressureWavesSynchronized>& f);
  float position = 0;  // phase, waves
  float speed = 1;     // waves per second
  float size = 1;      // wanted wavelength, units, > 0
  float pressure = 0;  // amplitude per second

  // PhysicsSystems 78.
  struct Sys : SimpleSystem<FluidPressureWavesSynchronized> {
    void OnUpdateInstance(FluidPressureWavesSynchronized& waves) override;

   private:
    std::vector<engine::GameObject*> lines_;
  };
};

}  // namespace kestrune
