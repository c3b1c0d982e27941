#pragma once

#include <utility>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Whether flow and objects may enter a channel line at its start (from its inputs) and leave it
// at its end (into its outputs). Every line named in a graph list carries one.
class ChannelOpenState : public AutoSystemData<ChannelOpenState> {
  KESTRUNE_COMPONENT(ChannelOpenState, AutoSystemData<ChannelOpenState>)

 public:
  static void DescribeFields(engine::FieldSet<ChannelOpenState>& f);
  bool isInputOpen = true;
  bool isOutputOpen = true;
};

// The open input and output of a junction that the branch selection chose: indexes into
// GraphNode's openInputObjects and openOutputObjects, -1 when that side has no open neighbour.
class GraphSwitcher : public AutoSystemData<GraphSwitcher> {
  KESTRUNE_COMPONENT(GraphSwitcher, AutoSystemData<GraphSwitcher>)

 public:
  static void DescribeFields(engine::FieldSet<GraphSwitcher>& f);
  int nextInput = 0;
  int nextOutput = 0;
};

// Authored markers on some line objects; nothing reads them yet.
class GraphNodeOutputSwitchLoop : public AutoSystemData<GraphNodeOutputSwitchLoop> {
  KESTRUNE_COMPONENT(GraphNodeOutputSwitchLoop, AutoSystemData<GraphNodeOutputSwitchLoop>)

 public:
  static void DescribeFields(engine::FieldSet<GraphNodeOutputSwitchLoop>&) {}
};

class GraphNodeOutputSwitchOnce : public AutoSystemData<GraphNodeOutputSwitchOnce> {
  KESTRUNE_COMPONENT(GraphNodeOutputSwitchOnce, AutoSystemData<GraphNodeOutputSwitchOnce>)

 public:
  static void DescribeFields(engine::FieldSet<GraphNodeOutputSwitchOnce>& f);
  int targetId = 0;
  bool switched = false;
};

// A line's place in its network. Only outputObjects is authored (the lines this line flows
// into); the other lists are derived from it and the channels' open states on every run of Sys.
class GraphNode : public AutoSystemData<GraphNode> {
  KESTRUNE_COMPONENT(GraphNode, AutoSystemData<GraphNode>)

 public:
  using ObjectList = std::vector<engine::Handle<engine::GameObject>>;

  static void DescribeFields(engine::FieldSet<GraphNode>& f);
  ObjectList outputObjects;         // authored order; vanished entries are pruned
  ObjectList inputObjects;          // lines listing this one as an output
  ObjectList openOutputObjects;     // outputs whose channel is open at its input
  ObjectList openInputObjects;      // inputs whose channel is open at its output
  ObjectList openSiblingsAsInput;   // other open lines flowing into the same open outputs (merge)
  ObjectList openSiblingsAsOutput;  // other open lines fed by the same open inputs (split)

  // BaseLineSystems 1 and PhysicsSystems 79: rebuilds the derived lists of every enabled node in
  // five passes. A member without ChannelOpenState stops it for the run. A cycle in the network
  // is reported after the lists are built, so the lists stay usable while the error is logged.
  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    void ReportCycle();
    std::vector<std::pair<GraphNode*, int>> stack_;  // cycle search: node and next output, reused
  };

 private:
  int visit_ = 0;  // cycle search mark: 0 unvisited, 1 on the search path, 2 done
};

}  // namespace kestrune
