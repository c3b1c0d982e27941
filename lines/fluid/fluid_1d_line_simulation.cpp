/*
 * Carries the fluid of line networks through a physics tick. The refill raises the pressures in
 * cell, the swap then turns those cells into prevCell, the populate system names prevCell as
 * source and cell as target, and the last system steps each group's buffer. The order matters: a
 * refill after the swap would land in the list that is about to be written over.
 */
#include "lines/fluid/fluid_1d_line_simulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/files/required_fields.h"
#include "engine/platform/jobs.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/graph/graph_node.h"
#include "lines/simulation/line_simulation.h"

namespace kestrune {

namespace {

// Null both for a line that is gone and for one without a Fluid1D, so callers skip the two alike.
Fluid1D* FluidOf(const engine::Handle<engine::GameObject>& line) {
  engine::GameObject* object = line.get();
  return object ? object->GetComponent<Fluid1D>() : nullptr;
}

// For components a fluid line must have: absence is a scene fault that names root and line, not a
// reason to skip.
template <class T>
const T& NeedOnLine(const engine::GameObject& line, const Fluid1DLineSimulation& root) {
  const T* component = line.GetComponent<T>();
  if (!component)
    throw engine::MissingReferenceError(fmt::format("Fluid1DLineSimulation on '{}': line '{}' has no {}",
                                                    root.gameObject().name(), line.name(), T::kTypeName));
  return *component;
}

}  // namespace

void Fluid1DLineSimulation::DescribeFields(engine::FieldSet<Fluid1DLineSimulation>& f) {
  engine::RequiredFields::Require(kTypeName, "simulationSettings");  // the step has nothing to run on without
  // The ranges keep the refill from ever taking pressure away: speed and both shares stay at or
  // above zero.
  f.Add("simulationSettings", &Fluid1DLineSimulation::simulationSettings)
      .Add("targetPressure", &Fluid1DLineSimulation::targetPressure, {0, 1e9})
      .Add("maxPressureCorrectSpeed", &Fluid1DLineSimulation::maxPressureCorrectSpeed, {0, 1e9})
      .Add("pressureCorrectDiffusion", &Fluid1DLineSimulation::pressureCorrectDiffusion, {0, 1});
}

void Fluid1DFillLostPressureSys::OnUpdate() {
  // 1. The mean of each fluid's cells, one job per fluid.
  auto& all = AllInstances<Fluid1D>::list().objects;
  fluids_.assign(all.begin(), all.end());
  // Each job writes only its own fluid's averageCell, so the jobs need no locking.
  engine::RunParallelFor(static_cast<int>(fluids_.size()), 1, [this](int i) {
    Fluid1D& fluid = *fluids_[static_cast<std::size_t>(i)];
    glm::vec2 sum(0);
    for (const glm::vec2& c : fluid.cell) sum += c;
    fluid.averageCell[0] = fluid.cell.empty() ? glm::vec2(0) : sum / static_cast<float>(fluid.cell.size());
  });
  const float dt = PhysicsTime::dt;
  UpdateSystem::ForEach<Fluid1DLineSimulation, LineSimulation>([dt](Fluid1DLineSimulation& root,
                                                                    LineSimulation& network) {
    // 2. The mean pressure, each line with cells counting once.
    double sum = 0;
    int lines = 0, total = 0, sources = 0;
    for (const auto& handle : network.lineObjects) {
      const Fluid1D* fluid = FluidOf(handle);
      if (!fluid || fluid->cell.empty()) continue;
      // Lines weigh the same whatever their length: 10 cells at 10000 and 90 at 20000 average to
      // 15000, not 19000.
      sum += fluid->averageCell[0].x;
      ++lines;
      total += fluid->cellCount();
      const GraphNode& node = NeedOnLine<GraphNode>(*handle.get(), root);
      // A source has no upstream line and an open input. ChannelOpenState is looked up only when
      // there are no inputs, so other lines may lack it here.
      if (node.inputObjects.empty() && NeedOnLine<ChannelOpenState>(*handle.get(), root).isInputOpen) ++sources;
    }
    const float mean = lines > 0 ? static_cast<float>(sum / lines) : 0.0f;
    // 3-4. Nothing to refill when the mean is at or above the target (or the step is empty).
    const float deficit = root.targetPressure - mean;
    // Written as negations so that NaN also ends the step; dt must be positive for the division
    // below.
    if (!(deficit > 0) || !(dt > 0)) return;
    // Pressure to add per cell, capped by speed and never past the target: at dt 0.02 and speed
    // 1000, a deficit of 1000 gives 20, a deficit of 10 gives 10.
    const float a = std::min(root.maxPressureCorrectSpeed, deficit / dt) * dt;
    // 5-7. Part into the lines with an open start, the rest over every cell. A source's share is
    // spread over all its cells: poured into its first cell alone, a strong refill would stand
    // there as a bead of high pressure that the flow carries off down the channel.
    const float spread = a * root.pressureCorrectDiffusion;
    // Scaled by total so the network gains a per cell on average. With a = 20, diffusion 0.5, 100
    // cells and 2 sources, spread is 10 and perSource 500; a source of 25 cells gains 10 + 20 on
    // each. Without sources only spread is added.
    const float perSource =
        sources > 0 ? a * (1 - root.pressureCorrectDiffusion) * static_cast<float>(total) / static_cast<float>(sources)
                    : 0.0f;
    // A second pass, since the shares need the totals of the first; both must pick the same lines
    // and sources. averageCell keeps the mean from before the refill.
    for (const auto& handle : network.lineObjects) {
      Fluid1D* fluid = FluidOf(handle);
      if (!fluid || fluid->cell.empty()) continue;
      const GraphNode& node = NeedOnLine<GraphNode>(*handle.get(), root);
      const bool source = node.inputObjects.empty() && NeedOnLine<ChannelOpenState>(*handle.get(), root).isInputOpen;
      const float gain = spread + (source ? perSource / static_cast<float>(fluid->cellCount()) : 0.0f);
      for (glm::vec2& c : fluid->cell) c.x += gain;
    }
  });
}

void Fluid1DSimulationGroup_PopulateSimulationData::OnUpdate() {
  UpdateSystem::ForEach<LineSimulationItem, Fluid1D>([](LineSimulationItem& item, Fluid1D& fluid) {
    // These point at the fluid's members, not at their cells, so swapping the contents does not
    // change the addresses.
    item.sourceBuffer = &fluid.prevCell;
    item.targetBuffer = &fluid.cell;
    item.simulationLength = fluid.length;
  });
}

void Fluid1DSimulationGroup_SimulateStepSystem::OnUpdate() {
  const float dt = PhysicsTime::dt;
  UpdateSystem::ForEach<Fluid1DLineSimulation, LineSimulation>([dt](Fluid1DLineSimulation& root,
                                                                    LineSimulation& network) {
    if (!root.simulationSettings)
      throw std::runtime_error(fmt::format("Fluid1DLineSimulation on '{}': simulationSettings is not set",
                                           root.gameObject().name()));
    const Fluid1DSimulationSettings settings = root.simulationSettings->settings;
    auto& groups = network.simulationGroups;
    // Sized before the jobs start, because Step returns without stepping when the scratch is
    // shorter than the chain.
    for (LineSimulation::Group& group : groups) group.scratch.resize(group.simulationBuffer.size());
    // The jobs refer to locals of this function, so they must all have finished when the call
    // returns. Each touches only its own group.
    engine::RunParallelFor(groups.Count(), 1, [&groups, &settings, dt](int g) {
      LineSimulation::Group& group = groups[g];
      Step(group.simulationBuffer, group.scratch, group.simulationLength, settings, dt);
    });
  });
}

template void engine::ComponentRegistry::Register<Fluid1DLineSimulation>();
template void SystemRegistry::Register<Fluid1DFillLostPressureSys>(std::string_view);
template void SystemRegistry::Register<Fluid1DSimulationGroup_SwapBuffersSys>(std::string_view);
template void SystemRegistry::Register<Fluid1DSimulationGroup_PopulateSimulationData>(std::string_view);
template void SystemRegistry::Register<Fluid1DSimulationGroup_SimulateStepSystem>(std::string_view);

}  // namespace kestrune
