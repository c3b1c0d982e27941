#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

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

// A step of h is stable while (springToZero + 2 x springToNext) x h^2 stays below 4 (the pull
// on a chain whose neighbours swing against each other; the damping only helps). The defaults
// reach 1.64 at a tick of 0.02 s and 1.14 at 1/60 s, so sub-steps are kept within 2: such ticks
// are never split, while the frame tick's 1/24 s (7.1) is taken in two.
constexpr float kStableStepBound = 2;
// Enough for every authored setting at a tick of 1/20 s or shorter; a longer tick with the
// stiffest settings stays bounded by the limits above.
constexpr int kMaxSubSteps = 64;

int SubSteps(const NormalPhysicsLineSimulationSettings& s, float dt) {
  const float stiffness = std::max(0.0f, s.springToZero) + 2 * std::max(0.0f, s.springToNext);
  const float n = std::ceil(dt * std::sqrt(stiffness / kStableStepBound));
  if (!(n > 1)) return 1;  // also for a NaN: one step as before
  return n < kMaxSubSteps ? static_cast<int>(n) : kMaxSubSteps;
}

}  // namespace

void LineNormalPhysics::Step(std::span<const glm::vec2> copy, std::span<glm::vec2> out,
                             const NormalPhysicsLineSimulationSettings& s, float dt) {
  const int n = SubSteps(s, dt);
  const float h = dt / static_cast<float>(n);
  const float decay = std::exp(-s.damping * h);
  const int count = static_cast<int>(copy.size());
  StepCells(copy, out, 0, count, s, decay, h);
  if (n == 1) return;
  std::vector<glm::vec2> scratch(out.begin(), out.begin() + std::min(copy.size(), out.size()));
  for (int i = 1; i < n; ++i) {
    std::copy(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(scratch.size()), scratch.begin());
    StepCells(scratch, out, 0, count, s, decay, h);
  }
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
    // A tick too long for the springs is taken in equal sub-steps, each from a fresh copy.
    const int subSteps = SubSteps(settings, dt);
    const float h = dt / static_cast<float>(subSteps);
    const float decay = std::exp(-settings.damping * h);
    for (int step = 0; step < subSteps; ++step) {
      engine::RunParallelFor(groups.Count(), 1, [&groups](int g) {
        LineSimulation::Group& group = groups[g];
        std::copy(group.simulationBuffer.begin(), group.simulationBuffer.end(), group.scratch.begin());
      });
      for (LineSimulation::Group& group : groups) {
        const std::span<const glm::vec2> copy = group.scratch;
        const std::span<glm::vec2> out = group.simulationBuffer;
        const int batches = (static_cast<int>(out.size()) + kBatch - 1) / kBatch;
        engine::RunParallelFor(batches, 1, [copy, out, &settings, decay, h](int b) {
          StepCells(copy, out, b * kBatch, (b + 1) * kBatch, settings, decay, h);
        });
      }
    }
  });
}

template void SystemRegistry::Register<LineNormalPhysics::SwapBuffersSys>(std::string_view);
template void SystemRegistry::Register<LineNormalPhysics::PopulateSimulationData>(std::string_view);
template void SystemRegistry::Register<LineNormalPhysics::PhysicsStepSys>(std::string_view);

}  // namespace kestrune
