/*
 * Aims an action object at the pressed target and then asks for the action to start.
 * HandleInputEvent passes the filter, resolves actionObject and its ActionState, writes the aim
 * into the optional ActionTarget and Position2D, and only then moves the state from Idle to
 * Requested. The aim is thus in place before the request can be seen.
 */
#include "mechanics/schemes/input_start_action.h"

#include <fmt/format.h>

#include <stdexcept>

#include "characters/groups/group_filter.h"
#include "characters/groups/group_item.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "geometry/components/positions/position_2d.h"
#include "scenes/values/action_state.h"
#include "scenes/values/last_input_time.h"

namespace kestrune {

void Input_StartAction::DescribeFields(engine::FieldSet<Input_StartAction>& f) {
  f.Add("actionObject", &Input_StartAction::actionObject).Add("useGroupAsTarget", &Input_StartAction::useGroupAsTarget);
}

namespace {
engine::GameObject* GroupOf(const engine::GameObject& object) {
  const auto* item = object.GetComponent<GroupItem>();
  return item ? item->groupObject.get() : nullptr;
}
}  // namespace

void Input_StartAction::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::PressedOnObjectOnce) return;
  engine::GameObject* target = e.targetObject.get();
  if (!target) return;
  // Membership is the target's direct GroupItem group, compared by identity, not its place in the
  // object tree.
  if (const auto* filter = GetComponent<GroupFilter>())
    if (GroupOf(*target) != filter->groupObject.get()) return;

  engine::GameObject* action = actionObject.get();
  // A wrong actionObject shows up only when a tap gets this far.
  if (!action) throw std::runtime_error(fmt::format("Input_StartAction on '{}': actionObject names no object", gameObject().name()));
  auto* state = action->GetComponent<ActionState>();
  if (!state)
    throw std::runtime_error(
        fmt::format("Input_StartAction on '{}': actionObject '{}' has no ActionState", gameObject().name(), action->name()));

  if (auto* aim = action->GetComponent<ActionTarget>()) {
    // A target without a GroupItem is aimed at itself even with useGroupAsTarget.
    engine::GameObject* group = useGroupAsTarget && target->GetComponent<GroupItem>() ? GroupOf(*target) : target;
    aim->targetObject = group;
  }
  // The position is the tapped object's own, even when its group is the target.
  if (auto* position = action->GetComponent<Position2D>()) {
    const glm::vec3& p = target->transform().position();
    position->position = {p.x, p.y};
  }
  // A running action keeps running, now at its new target.
  if (state->state != ActionState::State::Idle) return;
  state->state = ActionState::State::Requested;
  // Taps that only retarget do not reach this, so the time marks the last request.
  if (auto* last = GetComponent<LastInputTime>()) last->lastInputTime = engine::Clock::time();
}

template void engine::ComponentRegistry::Register<Input_StartAction>();

}  // namespace kestrune
