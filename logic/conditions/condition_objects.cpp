/*
 * Each condition reads one or more handles, fetches a component through conditions::NeedOn or
 * NeedObject, and reduces its state to a bool in Evaluate. ConditionSystem calls Evaluate once for
 * each instance it updates and ANDs the answer into the BoolValue on the condition's own object. A
 * failed lookup throws before that write, so the BoolValue keeps what it held.
 * Condition_GroupIsEmpty and Condition_ObjectNotNull test the handle themselves, because for them
 * a missing object is an answer and not an error. Condition_IntValueChanged is the one that
 * carries state from one evaluation to the next.
 */
#include "logic/conditions/condition_objects.h"

#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/shape_components.h"
#include "geometry/components/motion/slot_tracker.h"
#include "input/grabbing/grabbable.h"
#include "scenes/values/action_state.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/int_value.h"

namespace kestrune {

// No fields to describe: the scene comes from the GameSceneReference beside this condition, looked
// up at each evaluation.
void Condition_SceneFinishedPrewarming::DescribeFields(engine::FieldSet<Condition_SceneFinishedPrewarming>&) {}

bool Condition_SceneFinishedPrewarming::Evaluate() const {
  // Two hops, each with its own label, so the error tells a missing GameSceneReference on this
  // object apart from an unset sceneObject or one without a GameScene.
  const auto& reference = conditions::NeedOn<GameSceneReference>(gameObject(), *this, "its own object");
  const auto& scene = conditions::NeedOn<GameScene>(reference.sceneObject, *this, "GameSceneReference.sceneObject");
  return scene.setupState() == SceneSetupState::SetupFinished;
}

void Condition_ActionIsFinished::DescribeFields(engine::FieldSet<Condition_ActionIsFinished>& f) {
  f.Add("finishedObject", &Condition_ActionIsFinished::finishedObject);
}

bool Condition_ActionIsFinished::Evaluate() const {
  const auto& action = conditions::NeedOn<ActionState>(finishedObject, *this, "finishedObject");
  // Idle alone is not enough, since an action that has yet to finish can be Idle too. Idle with
  // finishCount 0 gives false, Idle with 2 gives true, and any other state gives false even with
  // 2.
  return action.state == ActionState::State::Idle && action.finishCount >= 1;
}

void Condition_FinishedState::DescribeFields(engine::FieldSet<Condition_FinishedState>& f) {
  f.Add("finishedObject", &Condition_FinishedState::finishedObject);
}

bool Condition_FinishedState::Evaluate() const {
  return conditions::NeedOn<FinishedState>(finishedObject, *this, "finishedObject").isFinished;
}

void Condition_GeometryShapeIsInside::DescribeFields(engine::FieldSet<Condition_GeometryShapeIsInside>& f) {
  f.Add("targetObject", &Condition_GeometryShapeIsInside::targetObject);
}

bool Condition_GeometryShapeIsInside::Evaluate() const {
  // Only reads the stored flag; no geometry is computed here, so the answer is as fresh as the
  // last write to GeometryShapeState.
  return conditions::NeedOn<GeometryShapeState>(targetObject, *this, "targetObject").isInside;
}

void Condition_GroupIsEmpty::DescribeFields(engine::FieldSet<Condition_GroupIsEmpty>& f) {
  f.Add("group", &Condition_GroupIsEmpty::group);
}

bool Condition_GroupIsEmpty::Evaluate() const {
  // Read straight from the handle, because NeedObject would throw for an unset or destroyed group,
  // which has to count as empty here. The null test must stay ahead of childCount().
  const engine::GameObject* object = group.get();
  return !object || object->childCount() == 0;
}

void Condition_GroupHasRagdoll::DescribeFields(engine::FieldSet<Condition_GroupHasRagdoll>& f) {
  f.Add("groupObject", &Condition_GroupHasRagdoll::groupObject);
}

bool Condition_GroupHasRagdoll::Evaluate() const {
  const engine::GameObject& group = conditions::NeedObject(groupObject, *this, "groupObject");
  // Looks at the children alone, not at the group object or at grandchildren, and does not ask
  // whether a child is active. A group without children gives false.
  for (const engine::GameObject* child : group.children())
    if (child->GetComponent<GrabbableGroup>()) return true;
  return false;
}

void Condition_SpawningFinished::DescribeFields(engine::FieldSet<Condition_SpawningFinished>& f) {
  f.Add("spawnerObject", &Condition_SpawningFinished::spawnerObject);
}

bool Condition_SpawningFinished::Evaluate() const {
  return conditions::NeedOn<SpawnCount>(spawnerObject, *this, "spawnerObject").count == 0;
}

void Condition_SpawnCountZero::DescribeFields(engine::FieldSet<Condition_SpawnCountZero>& f) {
  f.Add("groupObject", &Condition_SpawnCountZero::groupObject);
}

bool Condition_SpawnCountZero::Evaluate() const {
  // Same test as Condition_SpawningFinished; a failed lookup names groupObject in its message
  // instead of spawnerObject.
  return conditions::NeedOn<SpawnCount>(groupObject, *this, "groupObject").count == 0;
}

void Condition_IntValueChanged::DescribeFields(engine::FieldSet<Condition_IntValueChanged>& f) {
  // lastCount is left out because it is runtime memory, not authored data.
  f.Add("sourceObject", &Condition_IntValueChanged::sourceObject);
}

// Not const, unlike the other predicates here, because evaluating also moves lastCount on. A
// second call in the same frame would therefore answer false.
bool Condition_IntValueChanged::Evaluate() {
  const int value = conditions::NeedOn<IntValue>(sourceObject, *this, "sourceObject").value;
  // Compares with the value seen at the previous evaluation, starting from 0. Successive values 0,
  // 3, 3, 5 give false, true, false, true.
  const bool changed = value != lastCount;
  // Must run at each evaluation, even when another condition already made the BoolValue false.
  // ConditionSystem ensures this by calling Evaluate before the AND; a short-circuit there would
  // leave lastCount stale and report the change late.
  lastCount = value;
  return changed;
}

void Condition_ObjectNotNull::DescribeFields(engine::FieldSet<Condition_ObjectNotNull>& f) {
  f.Add("targetObject", &Condition_ObjectNotNull::targetObject);
}

// An unset handle and a destroyed target both give null, so both answer false without throwing.
bool Condition_ObjectNotNull::Evaluate() const { return targetObject.get() != nullptr; }

void Condition_SlotTrackerState::DescribeFields(engine::FieldSet<Condition_SlotTrackerState>& f) {
  f.Add("slotTrackerObject", &Condition_SlotTrackerState::slotTrackerObject)
      .Add("lastSlot", &Condition_SlotTrackerState::lastSlot)
      .Add("currSlot", &Condition_SlotTrackerState::currSlot);
}

bool Condition_SlotTrackerState::Evaluate() const {
  const auto& tracker = conditions::NeedOn<SlotTracker1D>(slotTrackerObject, *this, "slotTrackerObject");
  // Both slots must match at once, so direction counts: with lastSlot 0 and currSlot 1, a tracker
  // that has 0 and 1 matches, while one that has 1 and 0 does not.
  return tracker.lastSlot == lastSlot && tracker.currSlot == currSlot;
}

// Explicit instantiations emit the registration code in this translation unit;
// RegisterConditionsComponents calls it from another one.
template void engine::ComponentRegistry::Register<Condition_SceneFinishedPrewarming>();
template void engine::ComponentRegistry::Register<Condition_ActionIsFinished>();
template void engine::ComponentRegistry::Register<Condition_FinishedState>();
template void engine::ComponentRegistry::Register<Condition_GeometryShapeIsInside>();
template void engine::ComponentRegistry::Register<Condition_GroupIsEmpty>();
template void engine::ComponentRegistry::Register<Condition_GroupHasRagdoll>();
template void engine::ComponentRegistry::Register<Condition_SpawningFinished>();
template void engine::ComponentRegistry::Register<Condition_SpawnCountZero>();
template void engine::ComponentRegistry::Register<Condition_IntValueChanged>();
template void engine::ComponentRegistry::Register<Condition_ObjectNotNull>();
template void engine::ComponentRegistry::Register<Condition_SlotTrackerState>();
// Sys is an alias of ConditionSystem for the condition, so each line instantiates Register for a
// distinct system type.
template void SystemRegistry::Register<Condition_SceneFinishedPrewarming::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_ActionIsFinished::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_FinishedState::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_GeometryShapeIsInside::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_GroupIsEmpty::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_GroupHasRagdoll::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_SpawningFinished::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_SpawnCountZero::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_IntValueChanged::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_ObjectNotNull::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_SlotTrackerState::Sys>(std::string_view);

}  // namespace kestrune
