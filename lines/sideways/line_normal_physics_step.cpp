#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/jobs.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "lines/sideways/line_normal_physics.h"
#include "lines/sideways/line_normal_simulation.h"
#include "lines/simulation/line_simulation.h"

namespace kestrune {

namespace {

constexpr int kBatch = 32;

// Bounds that keep a state finite whatever a push wrote into it: what lies outside (or is NaN)
// is brought back before it can spread along the chain. Far beyond any sway that is drawn.
constexpr float kMaxOffset = 1e4f;   // world units
constexpr float kMaxSpeed = 1e6f;    // world units per second

float Bound(float value, float limit) { return value == value ? std::clamp(value, -limit, limit) : 0.0f; }

// States first .. last - 1 of the chain: each reads only the copy, so the ranges of one chain may
// be stepped in any order and on any thread with the same result.
void StepCells(std::span<const glm::vec2> copy, std::span<glm::vec2> out, int first, int last,
               const NormalPhysicsLineSimulationSettings& s, float decay, float dt) {
  const int n = static_cast<int>(std::min(copy.size(), out.size()));
  last = std::min(last, n);
  for (int k = first; k < last; ++k) {
    const glm::vec2 c = copy[static_cast<std::size_t>(k)];
    const float mean = (copy[static_cast<std::size_t>(std::max(0, k - 1))].x +
                        copy[static_cast<std::size_t>(std::min(n - 1, k + 1))].x) /
                       2;
    const float v = Bound(decay * (c.y + dt * (-s.springToZero * c.x - s.springToNext * (c.x - mean))), kMaxSpeed);
    out[static_cast<std::size_t>(k)] = {Bound(c.x + dt * v, kMaxOffset), v};
  }
}

}  // namespace

void LineNormalPhysics::Step(std::span<const glm::vec2> copy, std::span<glm::vec2> out,
                             const NormalPhysicsLineSimulationSettings& s, float dt) {
  StepCells(copy, out, 0, static_cast<int>(copy.size()), s, std::exp(-s.damping * dt), dt);
}

void LineNormalPhysics::PopulateSimulationData::OnUpdate() {
  ForEach<LineSimulationItem, LineNormalPhysics>([](LineSimulationItem& item, LineNormalPhysics& line) {
    item.sourceBuffer = &line.prevState;
    item.targetBuffer = &line.currState;
    item.simulationLength = 0;
  });
}

void LineNormalPhysics::PhysicsStepSys::OnUpdate() {
  const float dt = PhysicsTime::dt;
  ForEach<LineSimulation, LineNormalSimulation>([dt](LineSimulation& network, LineNormalSimulation& root) {
    if (!root.settingsAsset)
      throw std::runtime_error(
          fmt::format("LineNormalSimulation on '{}': settingsAsset is not set", root.gameObject().name()));
    const NormalPhysicsLineSimulationSettings settings = root.settingsAsset->settings;
    auto& groups = network.simulationGroups;
    // The scratch lists keep their storage from tick to tick, so a network of unchanged shape
    // copies without allocating.
    for (LineSimulation::Group& group : groups) group.scratch.resize(group.simulationBuffer.size());
    engine::RunParallelFor(groups.Count(), 1, [&groups](int g) {
      LineSimulation::Group& group = groups[g];
      std::copy(group.simulationBuffer.begin(), group.simulationBuffer.end(), group.scratch.begin());
    });
    const float decay = std::exp(-settings.damping * dt);
    for (LineSimulation::Group& group : groups) {
      const std::span<const glm::vec2> copy = group.scratch;
      const std::span<glm::vec2> out = group.simulationBuffer;
      const int batches = (static_cast<int>(out.size()) + kBatch - 1) / kBatch;
      engine::RunParallelFor(batches, 1, [copy, out, &settings, decay, dt](int b) {
        StepCells(copy, out, b * kBatch, (b + 1) * kBatch, settings, decay, dt);
      });
    }
  });
}

template void SystemRegistry::Register<LineNormalPhysics::SwapBuffersSys>(std::string_view);
template void SystemRegistry::Register<LineNormalPhysics::PopulateSimulationData>(std::string_view);
template void SystemRegistry::Register<LineNormalPhysics::PhysicsStepSys>(std::string_view);

}  // namespace kestrune
