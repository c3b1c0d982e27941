#include "lines/sideways/line_normal_physics.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/platform/jobs.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_lists.h"
#include "lines/graph/graph_node.h"

namespace kestrune {

namespace {
constexpr int kBatch = 32;
}  // namespace

void LineNormalPhysics::InitCountFromLineSys::OnUpdate() {
  // A line without points is the scene's fault: the others are still sized, then it is reported.
  const engine::GameObject* missing = nullptr;
  ForEach<LineNormalPhysics>([&missing](LineNormalPhysics& line) {
    const auto* points = line.gameObject().GetComponent<LinePositions>();
    if (!points) {
      if (!missing) missing = &line.gameObject();
      return;
    }
    const std::size_t n = points->positions.size();
    const std::size_t states = n > 0 ? n - 1 : 0;
    for (auto* list : {&line.prevState, &line.currState, &line.interpolatedState})
      if (list->size() != states) list->resize(states, glm::vec2(0));
  });
  if (missing) RequireLineComponent<LinePositions>(*missing, "LineNormalPhysics");
}

void LineNormalPhysics::InterpolateSys::OnUpdate() {
  const float t = PhysicsTime::interpolationLerp();
  auto& lines = AllInstances<LineNormalPhysics>::list().objects;
  for (int i = 0; i < lines.Count(); ++i) {
    LineNormalPhysics& line = *lines[i];
    const std::size_t n = std::min({line.currState.size(), line.prevState.size(), line.interpolatedState.size()});
    const glm::vec2* from = line.prevState.data();
    const glm::vec2* to = line.currState.data();
    glm::vec2* out = line.interpolatedState.data();
    engine::RunParallelFor(static_cast<int>(n), kBatch, [=](int k) { out[k] = from[k] + (to[k] - from[k]) * t; });
  }
}

void LineNormalPhysics::AddToOffsetsSys::OnUpdate() {
  jobs_.clear();
  const engine::GameObject* faulty = nullptr;  // the first line whose open output has no sway
  ForEach<LineNormalPhysics, LineNormalOffsets, GraphNode>(
      [this, &faulty](LineNormalPhysics& line, LineNormalOffsets& offsets, GraphNode& node) {
        const std::vector<glm::vec2>& states = line.interpolatedState;
        if (states.empty() || offsets.normalOffsets.empty()) return;  // no segment: adds nothing
        // The end point follows the start of the line it flows into. An output without
        // segments has no sway at its start, so the end gains nothing more.
        const glm::vec2* end = &states.back();
        engine::GameObject* output = node.openOutputObjects.empty() ? nullptr : node.openOutputObjects.front().get();
        if (output) {
          const auto* next = output->GetComponent<LineNormalPhysics>();
          if (!next && !faulty) faulty = &line.gameObject();
          end = next && !next->interpolatedState.empty() ? &next->interpolatedState.front() : nullptr;
        }
        jobs_.push_back({offsets.normalOffsets, states, end});
      });
  engine::RunParallelFor(static_cast<int>(jobs_.size()), 1, [this](int j) {
    const Job& job = jobs_[static_cast<std::size_t>(j)];
    const std::size_t n = std::min(job.states.size(), job.offsets.size());
    for (std::size_t k = 0; k < n; ++k) job.offsets[k] += job.states[k].x;
    // The end point is the one past the last segment; a shorter offsets list has none.
    if (job.endState && job.states.size() < job.offsets.size()) job.offsets[job.states.size()] += job.endState->x;
  });
  if (faulty) {
    const auto* node = faulty->GetComponent<GraphNode>();
    throw std::runtime_error(fmt::format("LineNormalPhysics on '{}': its open output '{}' has no LineNormalPhysics",
                                         faulty->name(), node->openOutputObjects.front().get()->name()));
  }
}

template void engine::ComponentRegistry::Register<LineNormalPhysics>();
template void SystemRegistry::Register<LineNormalPhysics::InitCountFromLineSys>(std::string_view);
template void SystemRegistry::Register<LineNormalPhysics::InterpolateSys>(std::string_view);
template void SystemRegistry::Register<LineNormalPhysics::AddToOffsetsSys>(std::string_view);

}  // namespace kestrune
