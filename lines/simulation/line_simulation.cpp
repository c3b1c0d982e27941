/*
 * Carries the cell states of a line network through groups, buffers that join two connected lines
 * end to end so that a simulation can run across the joint. The stages work through LineSimulation
 * and its items: lines are collected, groups built, source buffers copied in, groups sharing a
 * line mixed, and results blended into the lines' target buffers. Items refer to groups by index,
 * so an index holds only until the groups are rebuilt. Cleanup empties the buffers and drops the
 * pointers, so a later run needs the groups built and the pointers set again.
 */
#include "lines/simulation/line_simulation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/fluid/fluid_1d_line_simulation.h"
#include "lines/graph/graph_node.h"

namespace kestrune {

namespace {

GraphNode& NeedGraphNode(const engine::GameObject& line, const LineSimulation& network) {
  GraphNode* node = line.GetComponent<GraphNode>();
  if (!node)
    throw engine::MissingReferenceError(fmt::format("LineSimulation on '{}': line '{}' has no GraphNode",
                                                    network.gameObject().name(), line.name()));
  return *node;
}

// Depth first, a parent before its children; an inactive object cuts off its whole branch. This
// order is the line order that grouping and mixing follow.
void CollectFluidLines(engine::GameObject& object, std::vector<engine::Handle<engine::GameObject>>& out) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<Fluid1D>()) out.emplace_back(&object);
  for (engine::GameObject* child : object.children()) CollectFluidLines(*child, out);
}

std::span<const glm::vec2> SourceOf(const LineSimulationItem& item) {
  if (!item.sourceBuffer) return {};
  return *item.sourceBuffer;
}

// Flat at both ends: 0.25 gives 0.15625 and 0.5 gives 0.5. The curve is meant for 0 to 1, so the
// caller clamps first.
float Smoothstep01(float x) { return x * x * (3 - 2 * x); }

}  // namespace

LineSimulationItem& NeedSimulationItem(const engine::GameObject& line, const LineSimulation& network) {
  LineSimulationItem* item = line.GetComponent<LineSimulationItem>();
  if (!item)
    throw engine::MissingReferenceError(fmt::format("LineSimulation on '{}': line '{}' has no LineSimulationItem",
                                                    network.gameObject().name(), line.name()));
  return *item;
}

LineSimulation::Group& LineSimulation::GroupList::Add(engine::GameObject* first, engine::GameObject* second,
                                                      int cells, float length) {
  // A slot is added only when all are in use; with 5 slots and count_ at 3, slot 3 is refilled and
  // its buffer keeps its storage.
  if (count_ == static_cast<int>(groups_.size())) groups_.emplace_back();
  Group& group = groups_[static_cast<std::size_t>(count_++)];
  group.object1 = first;
  group.object2 = second;
  // Zeroed because the copy from the sources may cover fewer cells than the group has.
  group.simulationBuffer.assign(static_cast<std::size_t>(cells), glm::vec2(0));
  group.simulationLength = length;
  group.source1 = {};
  group.source2 = {};
  return group;
}

void LineSimulation::DescribeFields(engine::FieldSet<LineSimulation>& f) {
  f.Add("fadeLength", &LineSimulation::fadeLength, {0, 1e6});
}

void LineSimulation_FindLinesSys::OnUpdateInstance(LineSimulation& network) {
  network.lineObjects.clear();
  CollectFluidLines(network.gameObject(), network.lineObjects);
}

// Two passes are needed: the second writes indices into the items of output lines, which may come
// later in the list, and clearing in the same loop would erase them. If A (10 cells) flows into B
// (6) and C (4), A makes groups 0 (16 cells) and 1 (14); then B and C, having no outputs, get
// singles 2 and 3.
void LineSimulation_CreateSimulationGroupsSystem::OnUpdateInstance(LineSimulation& network) {
  for (const auto& handle : network.lineObjects) {
    engine::GameObject* line = handle.get();
    if (!line) continue;
    LineSimulationItem& item = NeedSimulationItem(*line, network);
    item.simulationGroupsAsInput.clear();
    item.simulationGroupsAsOutput.clear();
    item.simulationGroupAsSingle = -1;
    item.memberOf = &network;
  }
  network.simulationGroups.Clear();
  for (const auto& handle : network.lineObjects) {
    engine::GameObject* line = handle.get();
    if (!line) continue;
    LineSimulationItem& item = NeedSimulationItem(*line, network);
    const GraphNode& node = NeedGraphNode(*line, network);
    const int cells = item.targetCount();
    if (cells == 0) continue;  // a line without cells takes part in nothing
    bool paired = false;
    for (const auto& outputHandle : node.openOutputObjects) {
      engine::GameObject* output = outputHandle.get();
      if (!output) continue;
      LineSimulationItem& outputItem = NeedSimulationItem(*output, network);
      NeedGraphNode(*output, network);
      // Only lines of this network whose lists were cleared above, and that have cells.
      if (outputItem.memberOf != &network || outputItem.targetCount() == 0) continue;
      const int g = network.simulationGroups.Count();
      item.simulationGroupsAsInput.push_back(g);
      outputItem.simulationGroupsAsOutput.push_back(g);
      network.simulationGroups.Add(line, output, cells + outputItem.targetCount(),
                                   item.simulationLength + outputItem.simulationLength);
      paired = true;
    }
    // A line that only receives flow gets a single group as well; the apply stage falls back on it
    // when no pair gives a value.
    if (!paired) {
      item.simulationGroupAsSingle = network.simulationGroups.Count();
      network.simulationGroups.Add(line, nullptr, cells, item.simulationLength);
    }
  }
}

// The lookups, which can throw, come first; each parallel copy then writes only its own group's
// buffer. The sources are views, so the lines' lists must keep their size until the copy is done.
void LineSimulation_PrepareSimulationBuffersSys::OnUpdateInstance(LineSimulation& network) {
  auto& groups = network.simulationGroups;
  for (LineSimulation::Group& group : groups) {
    engine::GameObject* first = group.object1.get();
    engine::GameObject* second = group.object2.get();
    group.source1 = first ? SourceOf(NeedSimulationItem(*first, network)) : std::span<const glm::vec2>{};
    group.source2 = second ? SourceOf(NeedSimulationItem(*second, network)) : std::span<const glm::vec2>{};
  }
  engine::RunParallelFor(groups.Count(), 1, [&groups](int g) {
    LineSimulation::Group& group = groups[g];
    std::vector<glm::vec2>& buffer = group.simulationBuffer;
    const std::size_t first = std::min(group.source1.size(), buffer.size());
    std::copy_n(group.source1.begin(), first, buffer.begin());
    // The second line's states start right where the first's ended: 4 and 3 states fill cells 0 to
    // 3 and 4 to 6. What exceeds the buffer is cut, and first is at most its size, so the
    // subtraction can't wrap.
    const std::size_t second = std::min(group.source2.size(), buffer.size() - first);
    std::copy_n(group.source2.begin(), second, buffer.begin() + static_cast<std::ptrdiff_t>(first));
  });
}

// Pulls two groups toward their mean over the cells of the line they share, counted from the front
// for a line that starts both and from the back for one that ends both. With a length given, the
// weight is 1 over the shared cells and fades beyond them, which avoids a jump at their edge.
void LineSimulation_MixSiblingsSystem::Mix(std::span<glm::vec2> a, std::span<glm::vec2> b, int cells, float length,
                                           float fadeLength, SimulationMixMode mode) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n == 0) return;
  // With no length (the sideways pass) the two copies take their mean over their whole common
  // length. The fade is clamped while it is a float: a tiny length would overflow the int.
  const bool whole = !(length > 0);
  std::int64_t fade = 1;
  if (!whole) {
    // A fadeLength of 5 on a line of length 10 with 8 cells gives 4 cells of fade: weight 1 up to
    // i = 8, 0.5 at 10 and 0 from 12 on. The minimum of 1 keeps the later division from being by
    // zero.
    const double cellsF = static_cast<double>(fadeLength) / length * cells;
    fade = std::max<std::int64_t>(static_cast<std::int64_t>(std::clamp(cellsF, 0.0, double(1 << 30))), 1);
  }
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2& x = mode == SimulationMixMode::Input ? a[i] : a[a.size() - 1 - i];
    glm::vec2& y = mode == SimulationMixMode::Input ? b[i] : b[b.size() - 1 - i];
    const glm::vec2 mean = (x + y) * 0.5f;
    const float w =
        whole ? 1.0f
              : Smoothstep01(std::clamp(static_cast<float>(cells + fade - static_cast<std::int64_t>(i)) /
                                            static_cast<float>(fade),
                                        0.0f, 1.0f));
    // The mean was taken before either value changes, so their sum is kept: 4 and 0 at weight 0.5
    // become 3 and 1.
    x += (mean - x) * w;
    y += (mean - y) * w;
  }
}

void LineSimulation_MixSiblingsSystem::OnUpdateInstance(LineSimulation& network) {
  auto& groups = network.simulationGroups;
  // All splits in line order, then all merges: mixes that share a buffer take effect in turn.
  for (const SimulationMixMode mode : {SimulationMixMode::Input, SimulationMixMode::Output}) {
    for (const auto& handle : network.lineObjects) {
      engine::GameObject* line = handle.get();
      if (!line) continue;
      const LineSimulationItem& item = NeedSimulationItem(*line, network);
      const std::vector<int>& ids =
          mode == SimulationMixMode::Input ? item.simulationGroupsAsInput : item.simulationGroupsAsOutput;
      if (ids.size() < 2) continue;
      Mix(groups[ids[0]].simulationBuffer, groups[ids[1]].simulationBuffer, item.targetCount(), item.simulationLength,
          network.fadeLength, mode);
    }
  }
}

// Collects at most one job per line, then blends in parallel; each job writes to its own line's
// target, so their order doesn't matter.
void LineSimulation_ApplySimulationsSystem::OnUpdate() {
  UpdateSystem::ForEach<LineSimulation, Fluid1DLineSimulation>([](LineSimulation& network, Fluid1DLineSimulation&) {
    auto& groups = network.simulationGroups;
    auto& jobs = network.applyJobs;
    jobs.clear();
    for (const auto& handle : network.lineObjects) {
      engine::GameObject* line = handle.get();
      if (!line) continue;
      LineSimulationItem& item = NeedSimulationItem(*line, network);
      const std::size_t n = static_cast<std::size_t>(item.targetCount());
      // Leaves before targetBuffer is dereferenced.
      if (n == 0) continue;
      LineSimulation::ApplyJob job{*item.targetBuffer, {}, {}};
      // a: the first n cells of the group the line starts; b: the last n of the group it ends.
      if (!item.simulationGroupsAsInput.empty()) {
        const auto& buffer = groups[item.simulationGroupsAsInput[0]].simulationBuffer;
        if (buffer.size() >= n) job.a = std::span<const glm::vec2>(buffer).first(n);
      }
      if (!item.simulationGroupsAsOutput.empty()) {
        const auto& buffer = groups[item.simulationGroupsAsOutput[0]].simulationBuffer;
        if (buffer.size() >= n) job.b = std::span<const glm::vec2>(buffer).last(n);
      }
      if (job.a.empty() && job.b.empty() && item.simulationGroupAsSingle >= 0) {
        const auto& buffer = groups[item.simulationGroupAsSingle].simulationBuffer;
        if (buffer.size() == n) job.a = buffer;
      }
      if (!job.a.empty() || !job.b.empty()) jobs.push_back(job);
    }
    engine::RunParallelFor(static_cast<int>(jobs.size()), 1, [&jobs](int j) {
      const LineSimulation::ApplyJob& job = jobs[static_cast<std::size_t>(j)];
      const std::size_t n = job.target.size();
      if (job.a.empty()) return void(std::copy(job.b.begin(), job.b.end(), job.target.begin()));
      if (job.b.empty()) return void(std::copy(job.a.begin(), job.a.end(), job.target.begin()));
      // Near its start the line follows the group with its upstream line, near its end the
      // group with its downstream line. A single cell takes the upstream group's value whole.
      for (std::size_t k = 0; k < n; ++k) {
        // With 5 cells, k = 1 gives t = 0.25, so values of 8 in b and 4 in a make 7.
        const float t = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
        job.target[k] = job.b[k] + (job.a[k] - job.b[k]) * t;
      }
    });
  });
}

void LineSimulation_CleanupSys::OnUpdateInstance(LineSimulation& network) {
  for (LineSimulation::Group& group : network.simulationGroups) {
    group.simulationBuffer.clear();
    // These views would dangle once a line's list is resized, as InitCountFromLineSys does with
    // the sway's.
    group.source1 = {};
    group.source2 = {};
  }
  for (const auto& handle : network.lineObjects) {
    engine::GameObject* line = handle.get();
    // A missing item is passed over here, while the stages that work on it throw.
    LineSimulationItem* item = line ? line->GetComponent<LineSimulationItem>() : nullptr;
    if (!item) continue;
    item->sourceBuffer = nullptr;
    item->targetBuffer = nullptr;
  }
}

template void engine::ComponentRegistry::Register<LineSimulation>();
template void engine::ComponentRegistry::Register<LineSimulationItem>();
template void SystemRegistry::Register<LineSimulation_FindLinesSys>(std::string_view);
template void SystemRegistry::Register<LineSimulation_CreateSimulationGroupsSystem>(std::string_view);
template void SystemRegistry::Register<LineSimulation_PrepareSimulationBuffersSys>(std::string_view);
template void SystemRegistry::Register<LineSimulation_MixSiblingsSystem>(std::string_view);
template void SystemRegistry::Register<LineSimulation_ApplySimulationsSystem>(std::string_view);
template void SystemRegistry::Register<LineSimulation_CleanupSys>(std::string_view);

}  // namespace kestrune
