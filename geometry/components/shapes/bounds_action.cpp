/*
 * Picks the objects a bounds action should act on and offers the simplest such action, which only
 * sets a flag. GetTargets turns the action's target setting into a list of objects, and
 * GetActionObjects narrows it to the BoundsState components that are out and pass the optional
 * filter and ignore components. Both refill the caller's lists, so they run in that order on every
 * use. The in and out flags are only read here, so they must be up to date before an action runs.
 */
#include "geometry/components/shapes/bounds_action.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void BoundsActionTarget::DescribeFields(engine::FieldSet<BoundsActionTarget>& f) {
  f.Add("targetObject", &BoundsActionTarget::targetObject).Add("isGroup", &BoundsActionTarget::isGroup);
}
void BoundsActionFilter::DescribeFields(engine::FieldSet<BoundsActionFilter>& f) {
  f.Add("outXMin", &BoundsActionFilter::outXMin)
      .Add("outXMax", &BoundsActionFilter::outXMax)
      .Add("outYMin", &BoundsActionFilter::outYMin)
      .Add("outYMax", &BoundsActionFilter::outYMax);
}
void BoundsActionIgnore::DescribeFields(engine::FieldSet<BoundsActionIgnore>& f) {
  f.Add("targetObject", &BoundsActionIgnore::targetObject);
}
void BoundsStateForAction::DescribeFields(engine::FieldSet<BoundsStateForAction>& f) {
  f.Add("isOutOfBoundsForAction", &BoundsStateForAction::isOutOfBoundsForAction);
}

// One list for the whole program. An action run by DoBoundsAction must not call DoBoundsAction
// itself, because the inner call would clear the lists the outer loop is still walking.
std::vector<engine::GameObject*>& BoundsActionTargetUtils::sharedObjects() {
  static std::vector<engine::GameObject*> objects;
  return objects;
}
std::vector<BoundsState*>& BoundsActionTargetUtils::sharedStates() {
  static std::vector<BoundsState*> states;
  return states;
}

void BoundsActionTargetUtils::GetTargets(const engine::Component& component,
                                         std::vector<engine::GameObject*>& objects) {
  // Cleared before the early returns, so a missing component or an unresolved target leaves an
  // empty list and not the previous caller's objects.
  objects.clear();
  const auto* target = component.gameObject().GetComponent<BoundsActionTarget>();
  if (!target) return;
  engine::GameObject* resolved = ObjectReferenceUtils::GetObjectOrReference(target->targetObject.get());
  if (!resolved) return;
  if (!target->isGroup) {
    objects.push_back(resolved);
    return;
  }
  // For a group the resolved object itself is not a target, and neither are its grandchildren.
  for (int i = 0; i < resolved->childCount(); ++i) objects.push_back(&resolved->GetChild(i));
}

void BoundsActionTargetUtils::GetActionObjects(const engine::Component& component,
                                               const std::vector<engine::GameObject*>& objects,
                                               std::vector<BoundsState*>& actionObjects) {
  actionObjects.clear();
  const engine::GameObject& owner = component.gameObject();
  const auto* filter = owner.GetComponent<BoundsActionFilter>();
  const auto* ignore = owner.GetComponent<BoundsActionIgnore>();
  // Resolved in the same way as the target, so the comparison below is between final objects. When
  // nothing is resolved, nothing is skipped.
  const engine::GameObject* ignored =
      ignore ? ObjectReferenceUtils::GetObjectOrReference(ignore->targetObject.get()) : nullptr;
  for (engine::GameObject* object : objects) {
    // Runs before the ignore test, so even the ignored object must have a BoundsState, or this
    // throws.
    auto& state = RequireComponent<BoundsState>(*object, "A bounds action's target");
    if (!state.state.isOut) continue;
    // One matching side is enough: an object out past both xMin and yMax passes a filter that
    // selects only outYMax. A filter with no side selected lets nothing through.
    if (filter &&
        !((filter->outXMin && state.stateXMin.isOut) || (filter->outXMax && state.stateXMax.isOut) ||
          (filter->outYMin && state.stateYMin.isOut) || (filter->outYMax && state.stateYMax.isOut)))
      continue;
    if (ignored && object == ignored) continue;
    actionObjects.push_back(&state);
  }
}

// Only ever sets the flag. BoundsStateForAction::ResetSys clears it and has to run earlier in the
// frame, which lets several of these components flag the same target without undoing each other.
// The lists belong to the system and are reused from one component to the next.
void BoundsAction_WriteState::Sys::OnUpdateInstance(BoundsAction_WriteState& c) {
  BoundsActionTargetUtils::GetTargets(c, objects);
  BoundsActionTargetUtils::GetActionObjects(c, objects, states);
  // A target without a BoundsStateForAction throws here; those before it in the list have been
  // flagged by then.
  for (BoundsState* state : states)
    RequireComponent<BoundsStateForAction>(state->gameObject(), "BoundsAction_WriteState")
        .isOutOfBoundsForAction = true;
}

template void engine::ComponentRegistry::Register<BoundsActionTarget>();
template void engine::ComponentRegistry::Register<BoundsActionFilter>();
template void engine::ComponentRegistry::Register<BoundsActionIgnore>();
template void engine::ComponentRegistry::Register<BoundsActionResults>();
template void engine::ComponentRegistry::Register<BoundsAction_WriteState>();
template void engine::ComponentRegistry::Register<BoundsStateForAction>();
template void SystemRegistry::Register<BoundsActionResults::ClearSys>(std::string_view);
template void SystemRegistry::Register<BoundsStateForAction::ResetSys>(std::string_view);
template void SystemRegistry::Register<BoundsAction_WriteState::Sys>(std::string_view);

}  // namespace kestrune
