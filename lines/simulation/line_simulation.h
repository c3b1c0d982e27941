#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The per-line bookkeeping of a line network in the current simulation pass. The two buffer
// references are set by the pass's populate system and cleared by LineSimulation_CleanupSys, so
// they never outlive the pass that set them. Both lists have the line's cell count (points - 1).
class LineSimulationItem : public AutoSystemData<LineSimulationItem> {
  KESTRUNE_COMPONENT(LineSimulationItem, AutoSystemData<LineSimulationItem>)

 public:
  static void DescribeFields(engine::FieldSet<LineSimulationItem>&) {}
  std::vector<int> simulationGroupsAsInput;   // groups in which this line comes first
  std::vector<int> simulationGroupsAsOutput;  // groups in which this line comes second
  int simulationGroupAsSingle = -1;           // the group holding this line alone, or -1
  std::vector<glm::vec2>* sourceBuffer = nullptr;  // the previous tick's cells, read into groups
  std::vector<glm::vec2>* targetBuffer = nullptr;  // the cells to produce, written from groups
  float simulationLength = 0;                      // the line's length as this pass sees it
  // The network that took the line into the current pass's groups; compared, never followed.
  const void* memberOf = nullptr;

  int targetCount() const { return targetBuffer ? static_cast<int>(targetBuffer->size()) : 0; }
};

// The root of a line network: its lines and the chains of cells of the current pass.
class LineSimulation : public AutoSystemData<LineSimulation> {
  KESTRUNE_COMPONENT(LineSimulation, AutoSystemData<LineSimulation>)

 public:
  // One chain of cells: the cells of object1, then those of object2 (none for a single line).
  struct Group {
    engine::Handle<engine::GameObject> object1;
    engine::Handle<engine::GameObject> object2;
    std::vector<glm::vec2> simulationBuffer;
    float simulationLength = 0;  // the sum of the two lines' simulation lengths
    // Pass-local copies of the lines' buffers, taken on the main thread for the jobs.
    std::span<const glm::vec2> source1, source2;
    std::vector<glm::vec2> scratch;  // work space of a step system, as long as the buffer
  };

  // The groups of the current pass. Clearing keeps the entries and their buffers' storage, so
  // a network of unchanged shape is rebuilt every tick without allocating.
  class GroupList {
   public:
    int Count() const { return count_; }
    Group& operator[](int i) { return groups_[static_cast<std::size_t>(i)]; }
    const Group& operator[](int i) const { return groups_[static_cast<std::size_t>(i)]; }
    Group* begin() { return groups_.data(); }
    Group* end() { return groups_.data() + count_; }
    void Clear() { count_ = 0; }
    // A new last group with a zeroed buffer of `cells` cells.
    Group& Add(engine::GameObject* first, engine::GameObject* second, int cells, float length);

   private:
    std::vector<Group> groups_;
    int count_ = 0;
  };

  static void DescribeFields(engine::FieldSet<LineSimulation>& f);
  std::vector<engine::Handle<engine::GameObject>> lineObjects;  // hierarchy order, found under the root
  GroupList simulationGroups;
  float fadeLength = 10;  // world units along a line over which the mixing of siblings fades out

  // Main-thread scratch of the apply system, reused.
  struct ApplyJob {
    std::span<glm::vec2> target;
    std::span<const glm::vec2> a, b;  // a: the group the line starts, b: the group it ends
  };
  std::vector<ApplyJob> applyJobs;
};

// The line a network names: its item, failing for a scene fault.
LineSimulationItem& NeedSimulationItem(const engine::GameObject& line, const LineSimulation& network);

// PhysicsSystems 3, UpdateSystems 152, SetupSceneSystems 21: lineObjects = the objects carrying a
// Fluid1D on the root and its active descendants, depth first, parent before children.
struct LineSimulation_FindLinesSys : SimpleSystem<LineSimulation> {
  void OnUpdateInstance(LineSimulation& network) override;
};

// PhysicsSystems 83 and 91: one group per line and open output, and a single group for each line
// without one. Lines without cells (fewer than two points, or not populated in this pass) take
// part in no group.
struct LineSimulation_CreateSimulationGroupsSystem : SimpleSystem<LineSimulation> {
  void OnUpdateInstance(LineSimulation& network) override;
};

// PhysicsSystems 84 and 92: each group's buffer gets its lines' source cells, one job per group.
struct LineSimulation_PrepareSimulationBuffersSys : SimpleSystem<LineSimulation> {
  void OnUpdateInstance(LineSimulation& network) override;
};

// PhysicsSystems 86 and 94: the copies of a line in the first two groups of a split (then of a
// merge) take their mean, fading out over fadeLength into the sibling lines.
struct LineSimulation_MixSiblingsSystem : SimpleSystem<LineSimulation> {
  enum class SimulationMixMode { Input = 0, Output = 1 };
  // Mixes buffers a and b for a line of `cells` cells and simulation length `length`.
  static void Mix(std::span<glm::vec2> a, std::span<glm::vec2> b, int cells, float length, float fadeLength,
                  SimulationMixMode mode);
  void OnUpdateInstance(LineSimulation& network) override;
};

// PhysicsSystems 87 and 95, on roots that also carry Fluid1DLineSimulation: every line's target
// list from its groups, one job per line.
struct LineSimulation_ApplySimulationsSystem : UpdateSystem {
  void OnUpdate() override;
};

// PhysicsSystems 88 and 96: empties the group buffers (keeping their storage for the next pass)
// and clears the lines' buffer references, so a pass whose populate system did not run finds no
// cells instead of the previous pass's lists.
struct LineSimulation_CleanupSys : SimpleSystem<LineSimulation> {
  void OnUpdateInstance(LineSimulation& network) override;
};

}  // namespace kestrune
