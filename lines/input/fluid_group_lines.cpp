/*
 * Resolves the Fluid1DGroupTarget beside a component into the objects it works on. TargetNetworkOf
 * builds on TargetGroupOf and wants a LineSimulation on the root, while CollectLinePositionObjects
 * walks the tree below a given root and needs none. An unset target is a quiet null; a missing
 * component throws, with neededBy and the object's name in the message.
 */
#include "lines/input/fluid_group_lines.h"

#include <stdexcept>
#include <string>

#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"

namespace kestrune {

engine::GameObject* TargetGroupOf(const engine::Component& user, const char* neededBy) {
  const auto* target = user.GetComponent<Fluid1DGroupTarget>();
  if (!target)
    throw std::runtime_error(std::string(neededBy) + " on " + user.gameObject().name() + " needs a Fluid1DGroupTarget");
  return target->targetGroup.get();
}

LineSimulation* TargetNetworkOf(const engine::Component& user, const char* neededBy) {
  engine::GameObject* root = TargetGroupOf(user, neededBy);
  if (!root) return nullptr;
  LineSimulation* network = root->GetComponent<LineSimulation>();
  if (!network)
    throw std::runtime_error(std::string(neededBy) + " on " + user.gameObject().name() + ": its targetGroup " +
                             root->name() + " carries no LineSimulation");
  return network;
}

namespace {
// Appends without clearing, since it calls itself. An inactive object cuts off its whole subtree,
// so an inactive root yields nothing.
void CollectInto(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<LinePositions>()) out.push_back(&object);
  for (engine::GameObject* child : object.children()) CollectInto(*child, out);
}
}  // namespace

void CollectLinePositionObjects(engine::GameObject& root, std::vector<engine::GameObject*>& out) {
  out.clear();
  CollectInto(root, out);
}

}  // namespace kestrune
