#include "lines/graph/graph_node.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {

using ObjectList = GraphNode::ObjectList;

ChannelOpenState& NeedChannel(engine::GameObject& line, const GraphNode& node, const char* list) {
  ChannelOpenState* channel = line.GetComponent<ChannelOpenState>();
  if (!channel)
    throw engine::MissingReferenceError(fmt::format("GraphNode on '{}': '{}' in {} has no ChannelOpenState",
                                                    node.gameObject().name(), line.name(), list));
  return *channel;
}

// The node a graph list entry leads to, when it carries an enabled one. Disabled nodes are not
// rebuilt, so nothing is appended to their lists.
GraphNode* EnabledNode(const engine::Handle<engine::GameObject>& entry) {
  engine::GameObject* object = entry.get();
  GraphNode* node = object ? object->GetComponent<GraphNode>() : nullptr;
  return node && node->isActiveAndEnabled() ? node : nullptr;
}

// Appends the entries of `from` other than `self`.
void AppendOthers(const ObjectList& from, const engine::GameObject* self, ObjectList& to) {
  for (const auto& entry : from)
    if (entry.get() != self) to.push_back(entry);
}

}  // namespace

void ChannelOpenState::DescribeFields(engine::FieldSet<ChannelOpenState>& f) {
  f.Add("isInputOpen", &ChannelOpenState::isInputOpen).Add("isOutputOpen", &ChannelOpenState::isOutputOpen);
}

void GraphSwitcher::DescribeFields(engine::FieldSet<GraphSwitcher>& f) {
  f.Add("nextInput", &GraphSwitcher::nextInput, {-1, 1e6}).Add("nextOutput", &GraphSwitcher::nextOutput, {-1, 1e6});
}

void GraphNodeOutputSwitchOnce::DescribeFields(engine::FieldSet<GraphNodeOutputSwitchOnce>& f) {
  f.Add("targetId", &GraphNodeOutputSwitchOnce::targetId).Add("switched", &GraphNodeOutputSwitchOnce::switched);
}

void GraphNode::DescribeFields(engine::FieldSet<GraphNode>& f) {
  f.Add("outputObjects", &GraphNode::outputObjects);
  // A line that flows into itself is refused with the file; longer loops are reported by Sys.
  auto read = std::move(f.out().back().read);
  f.out().back().read = [read = std::move(read)](void* target, const nlohmann::json& value, engine::LoadContext& ctx) {
    read(target, value, ctx);
    auto* node = static_cast<GraphNode*>(target);
    ctx.Defer([node, &ctx] {
      for (std::size_t i = 0; i < node->outputObjects.size(); ++i)
        if (node->outputObjects[i].get() == &node->gameObject())
          ctx.Fail(fmt::format("outputObjects[{}] is the line itself: a line cannot flow into itself", i));
    });
  };
}

void GraphNode::Sys::OnUpdate() {
  auto& registry = AllInstances<GraphNode>::list();
  WalkScope<GraphNode*> walk(registry);
  auto& nodes = registry.objects;

  // 1. Prune vanished outputs, last to first.
  for (int n = 0; n < nodes.Count(); ++n) {
    ObjectList& outputs = nodes[n]->outputObjects;
    for (int i = static_cast<int>(outputs.size()) - 1; i >= 0; --i)
      if (!outputs[static_cast<std::size_t>(i)].get()) outputs.erase(outputs.begin() + i);
  }
  // 2. Clear the inputs.
  for (int n = 0; n < nodes.Count(); ++n) nodes[n]->inputObjects.clear();
  // 3. Link back: inputs follow the registry order of the upstream nodes, then their output order.
  for (int n = 0; n < nodes.Count(); ++n)
    for (const auto& output : nodes[n]->outputObjects)
      if (GraphNode* downstream = EnabledNode(output)) downstream->inputObjects.emplace_back(&nodes[n]->gameObject());
  // 4. Open lists: an output counts when its input is open, an input when its output is open.
  for (int n = 0; n < nodes.Count(); ++n) {
    GraphNode& node = *nodes[n];
    node.openOutputObjects.clear();
    for (const auto& output : node.outputObjects)
      if (NeedChannel(*output.get(), node, "outputObjects").isInputOpen) node.openOutputObjects.push_back(output);
    node.openInputObjects.clear();
    for (const auto& input : node.inputObjects)
      if (NeedChannel(*input.get(), node, "inputObjects").isOutputOpen) node.openInputObjects.push_back(input);
  }
  // 5. Siblings, from the last open neighbour to the first.
  for (int n = 0; n < nodes.Count(); ++n) {
    GraphNode& node = *nodes[n];
    const engine::GameObject* self = &node.gameObject();
    node.openSiblingsAsInput.clear();
    for (auto it = node.openOutputObjects.rbegin(); it != node.openOutputObjects.rend(); ++it)
      if (GraphNode* output = EnabledNode(*it)) AppendOthers(output->openInputObjects, self, node.openSiblingsAsInput);
    node.openSiblingsAsOutput.clear();
    for (auto it = node.openInputObjects.rbegin(); it != node.openInputObjects.rend(); ++it)
      if (GraphNode* input = EnabledNode(*it)) AppendOthers(input->openOutputObjects, self, node.openSiblingsAsOutput);
  }
  ReportCycle();
}

// Depth-first search over the authored outputs; a link back to a node on the search path closes
// a loop, which the walkers of the network (start offsets, transfers) could follow for ever.
void GraphNode::Sys::ReportCycle() {
  auto& nodes = AllInstances<GraphNode>::list().objects;
  for (int n = 0; n < nodes.Count(); ++n) nodes[n]->visit_ = 0;
  for (int n = 0; n < nodes.Count(); ++n) {
    if (nodes[n]->visit_ != 0) continue;
    stack_.clear();
    stack_.emplace_back(nodes[n], 0);
    nodes[n]->visit_ = 1;
    while (!stack_.empty()) {
      auto& [node, next] = stack_.back();
      if (next >= static_cast<int>(node->outputObjects.size())) {
        node->visit_ = 2;
        stack_.pop_back();
        continue;
      }
      const int index = next++;
      GraphNode* output = EnabledNode(node->outputObjects[static_cast<std::size_t>(index)]);
      if (!output || output->visit_ == 2) continue;
      if (output->visit_ == 1)
        throw std::runtime_error(fmt::format("GraphNode on '{}': outputObjects[{}] '{}' leads back into the line "
                                             "network it flows from: a line network must not loop",
                                             node->gameObject().name(), index, output->gameObject().name()));
      output->visit_ = 1;
      stack_.emplace_back(output, 0);
    }
  }
}

template void engine::ComponentRegistry::Register<ChannelOpenState>();
template void engine::ComponentRegistry::Register<GraphSwitcher>();
template void engine::ComponentRegistry::Register<GraphNodeOutputSwitchLoop>();
template void engine::ComponentRegistry::Register<GraphNodeOutputSwitchOnce>();
template void engine::ComponentRegistry::Register<GraphNode>();
template void SystemRegistry::Register<GraphNode::Sys>(std::string_view);

}  // namespace kestrune
