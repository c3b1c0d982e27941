/*
 * Sets the BoolValue of each condition group to the AND of the BoolValues on its source objects.
 * The main system resets the registered groups, then calls Refresh on each, which finishes groups
 * found among the sources before the group that reads them. wasRefreshed keeps a group shared by
 * several others from being computed twice, and inProgress exposes a cycle.
 */
#include "logic/conditions/gameplay_condition_group.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "logic/conditions/condition_lookup.h"
#include "scenes/values/bool_value.h"

namespace kestrune {
namespace {

using Frame = GameplayConditionGroupSystem::Frame;

// An enabled group on the object, the only kind this frame's pass computes.
GameplayConditionGroup* ComputedGroupOn(engine::GameObject& object) {
  // For a disabled group this gives null, so Refresh reads the BoolValue on that object as it
  // stands, like that of a plain condition.
  GameplayConditionGroup* group = object.GetComponent<GameplayConditionGroup>();
  return group && group->isActiveAndEnabled() ? group : nullptr;
}

void ReportCycle(GameplayConditionGroup& group) {
  if (group.cycleReported) return;
  group.cycleReported = true;
  engine::Log::Error(fmt::format(
      "GameplayConditionGroup on '{}' is among its own sources (directly or through other groups): it is read "
      "with its result of the last frame",
      group.gameObject().name()));
}

// Computes one group and the groups among its sources, depth first, on an explicit stack so
// that a long chain of groups cannot exhaust the call stack.
void Refresh(GameplayConditionGroup& root, std::vector<Frame>& stack) {
  if (root.wasRefreshed) return;
  stack.clear();
  stack.push_back({&root, 0, true});
  root.inProgress = true;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    GameplayConditionGroup& group = *frame.group;
    if (frame.next == group.sources.size()) {
      BoolValue& own = conditions::OwnBoolValue(group);
      own.isTrue = frame.result && own.isTrue;
      group.lastResult = own.isTrue;
      group.wasRefreshed = true;
      group.inProgress = false;
      stack.pop_back();
      continue;
    }
    engine::GameObject& source = conditions::NeedObject(group.sources[frame.next], group, "sources");
    GameplayConditionGroup* inner = ComputedGroupOn(source);
    if (inner && !inner->wasRefreshed) {
      if (!inner->inProgress) {
        inner->inProgress = true;
        // push_back may reallocate the vector and leave frame dangling. next has not advanced, so
        // after inner is popped the same source is visited again and its finished BoolValue is
        // read.
        stack.push_back({inner, 0, true});  // `frame` is not used past this point
        continue;
      }
      // If A lists B and B lists A, a walk from A meets A again inside B; B uses A's lastResult
      // and finishes, then A can finish too.
      ReportCycle(*inner);
      frame.result = frame.result && inner->lastResult;
      ++frame.next;
      continue;
    }
    // Once the result is false, && skips this lookup for later sources, but the loop goes on and
    // still computes the groups among them.
    frame.result = frame.result && conditions::NeedOn<BoolValue>(source, group, "sources").isTrue;
    ++frame.next;
  }
}

}  // namespace

void GameplayConditionGroup::DescribeFields(engine::FieldSet<GameplayConditionGroup>& f) {
  f.Add("sources", &GameplayConditionGroup::sources);
}

void GameplayConditionGroupPreLatchSystem::OnUpdate() {
  ForEach<GameplayConditionGroup, BoolValue>([](GameplayConditionGroup&, BoolValue& b) { b.isTrue = false; });
}

void GameplayConditionGroupSystem::OnUpdate() {
  auto& registry = AllInstances<GameplayConditionGroup>::list();
  WalkScope<GameplayConditionGroup*> walk(registry);
  for (int i = 0; i < registry.objects.Count(); ++i) {
    GameplayConditionGroup& group = *registry.objects[i];
    // Clear the flags of the whole list before the first Refresh: that call can reach groups
    // further down, whose stale wasRefreshed would pass for a finished result.
    group.wasRefreshed = false;
    group.inProgress = false;
    if (BoolValue* own = group.GetComponent<BoolValue>()) own->isTrue = true;
  }
  for (int i = 0; i < registry.objects.Count(); ++i) Refresh(*registry.objects[i], stack_);
}

template void engine::ComponentRegistry::Register<GameplayConditionGroup>();
template void SystemRegistry::Register<GameplayConditionGroupPreLatchSystem>(std::string_view);
template void SystemRegistry::Register<GameplayConditionGroupSystem>(std::string_view);

}  // namespace kestrune
