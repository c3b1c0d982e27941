#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/fluid/fluid_1d_simulation_settings.h"

namespace kestrune {

// On the root of a line network, beside LineSimulation: the fluid pass's settings and the
// pressure the network is refilled toward.
class Fluid1DLineSimulation : public AutoSystemData<Fluid1DLineSimulation> {
  KESTRUNE_COMPONENT(Fluid1DLineSimulation, AutoSystemData<Fluid1DLineSimulation>)

 public:
  static void DescribeFields(engine::FieldSet<Fluid1DLineSimulation>& f);
  engine::AssetRef<Fluid1DSimulationSettingsAsset> simulationSettings;
  float targetPressure = 20000;
  float maxPressureCorrectSpeed = 1000;  // pressure units per second
  float pressureCorrectDiffusion = 0.5f;  // share of the refill spread over every cell, 0..1
};

// PhysicsSystems 80: each fluid's averageCell, then per network a refill toward targetPressure,
// part spread over the lines with an open start (the sources) and part over every cell. Lines
// without cells count for nothing.
struct Fluid1DFillLostPressureSys : UpdateSystem {
  void OnUpdate() override;

 private:
  std::vector<Fluid1D*> fluids_;  // scratch, reused
};

// PhysicsSystems 81: cell and prevCell of every fluid change places (the lists, not their cells).
struct Fluid1DSimulationGroup_SwapBuffersSys : SimpleSystem<Fluid1D> {
  void OnUpdateInstance(Fluid1D& fluid) override { fluid.cell.swap(fluid.prevCell); }
};

// PhysicsSystems 82: every fluid line's item reads prevCell and writes cell, over the fluid's length.
struct Fluid1DSimulationGroup_PopulateSimulationData : UpdateSystem {
  void OnUpdate() override;
};

// PhysicsSystems 85: steps every group of every fluid network, one job per group.
struct Fluid1DSimulationGroup_SimulateStepSystem : UpdateSystem {
  // One tick of dt on the chain `cells` of simulation length `length`: pressure pushes, the
  // neighbours diffuse and the contents move with their velocity, iterationCount sub-steps.
  // `scratch` holds as many cells as the chain. Cells stay finite and pressures >= 0.0001.
  // Defined in fluid_1d_step.cpp.
  static void Step(std::span<glm::vec2> cells, std::span<glm::vec2> scratch, float length,
                   const Fluid1DSimulationSettings& settings, float dt);
  void OnUpdate() override;
};

}  // namespace kestrune
