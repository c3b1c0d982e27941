/*
 * Rebuilds, for each line's group, the list of objects touching that line, in the line's own
 * coordinates. Groups are cleared, ListObjects enters each object with its offset, and a first
 * loop fills in body, position and influenceOnLine while adding up totalOverlap. A second loop
 * divides by that sum and sorts. The sum lives on the ObjectOnLine and is shared by its entries in
 * several groups, so the first loop must finish for all groups before the second begins.
 */
#include "lines/base/object_on_line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/system/system_registration.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_lists.h"
#include "lines/graph/graph_node.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

namespace {

constexpr const char* kName = "ObjectOnLineSimulationGroup.UpdateSimulationGroupsSys";

float Saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }

// A position that is not a number sorts last, so the order stays a strict weak one.
float SortKey(const ObjectOnLineSimulationGroup::Item& item) {
  return std::isnan(item.position) ? std::numeric_limits<float>::infinity() : item.position;
}

ObjectOnLineSimulationGroup& NeighbourGroup(const engine::Handle<engine::GameObject>& entry,
                                            const engine::GameObject& line) {
  engine::GameObject* neighbour = entry.get();
  if (!neighbour)
    throw engine::MissingReferenceError(fmt::format("{}: a neighbour of line '{}' is gone", kName, line.name()));
  return RequireLineComponent<ObjectOnLineSimulationGroup>(*neighbour, kName);
}

// Sets only the identity and the offset; body, position and influences keep their defaults until
// OnUpdate fills them in.
void Append(ObjectOnLineSimulationGroup& group, ObjectOnLine& object, float offset) {
  ObjectOnLineSimulationGroup::Item item;
  item.itemObject = &object.gameObject();
  item.objectOnLine = &object;
  item.offset = offset;
  group.touchingObjects.push_back(item);
}

// Step 2: every object on its own line and on the open neighbours of that line.
void ListObjects() {
  UpdateSystem::ForEach<ObjectOnLine>([](ObjectOnLine& object) {
    engine::GameObject* line = object.lineObject.get();
    auto* own = line ? line->GetComponent<ObjectOnLineSimulationGroup>() : nullptr;
    if (!own) return;
    Append(*own, object, 0);
    const auto* node = line->GetComponent<GraphNode>();
    if (!node) return;
    const float length = RequireLineComponent<LineLength>(*line, kName).length;
    // An output starts where this line ends, so the line's length is taken off: on a line of
    // length 10, an object at 9 is at -1 on the output.
    for (const auto& output : node->openOutputObjects) Append(NeighbourGroup(output, *line), object, -length);
    // An input ends where this line starts, so the input's length is added: an object at 1 is at 7
    // on an input of length 6.
    for (const auto& input : node->openInputObjects)
      Append(NeighbourGroup(input, *line), object, RequireLineComponent<LineLength>(*input.get(), kName).length);
  });
}

}  // namespace

void ObjectOnLineSimulationGroup::UpdateSimulationGroupsSys::OnUpdate() {
  auto& groups = AllInstances<ObjectOnLineSimulationGroup>::list().objects;
  for (int g = 0; g < groups.Count(); ++g) groups[g]->touchingObjects.clear();
  ListObjects();
  auto& objects = AllInstances<ObjectOnLine>::list().objects;
  for (int i = 0; i < objects.Count(); ++i) objects[i]->totalOverlap = 0;

  for (int g = 0; g < groups.Count(); ++g) {
    ObjectOnLineSimulationGroup& group = *groups[g];
    const auto* lineLength = group.GetComponent<LineLength>();
    if (!lineLength) continue;
    const float length = lineLength->length;
    for (Item& item : group.touchingObjects) {
      item.body = item.itemObject->GetComponent<PhysicsBody1D>();
      if (!item.body)
        throw std::runtime_error(fmt::format("{}: '{}' on line '{}' has no PhysicsBody1D", kName,
                                             item.itemObject->name(), group.gameObject().name()));
      item.position = item.offset + item.body->position;
      // The first term fades past the end, the second before the start. With length 10 and kReach
      // 5, position 12 gives min(0.6, 1) = 0.6, and position 15 gives 0.
      item.influenceOnLine = std::min(Saturate((length + kReach - item.position) / kReach),
                                      Saturate((item.position + kReach) / kReach));
      item.objectOnLine->totalOverlap += item.influenceOnLine;
    }
  }
  for (int g = 0; g < groups.Count(); ++g) {
    auto& items = groups[g]->touchingObjects;
    for (Item& item : items) {
      const float total = item.objectOnLine->totalOverlap;
      // With influences of 1 on its own line and 0.8 on an output, the total is 1.8 and the shares
      // are about 0.56 and 0.44. A total of 0 would divide by zero, so the entry gets the full
      // share.
      item.influence = total > 0 ? item.influenceOnLine / total : 1;
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return SortKey(a) < SortKey(b); });
  }
}

template void SystemRegistry::Register<ObjectOnLineSimulationGroup::UpdateSimulationGroupsSys>(std::string_view);

}  // namespace kestrune
