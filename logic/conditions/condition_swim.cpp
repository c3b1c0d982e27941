/*
 * One half computes a bool from a tree of swimmers, the other half consumes a bool to steer a down
 * force. Condition_FromSwimState feeds the BoolValue on its own object through ConditionSystem,
 * while GameplayConditionToVortexDownForce reads a BoolValue found through a BoolValueReference
 * and picks one of two settings.
 */
#include "logic/conditions/condition_swim.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "logic/conditions/condition_lookup.h"
#include "scenes/values/bool_value.h"

namespace kestrune {

void Condition_FromSwimState::DescribeFields(engine::FieldSet<Condition_FromSwimState>& f) {
  f.Add("group", &Condition_FromSwimState::group)
      .Add("minCount", &Condition_FromSwimState::minCount, {0, 1e6})
      .Add("requireAll", &Condition_FromSwimState::requireAll)
      .Add("state", &Condition_FromSwimState::state);
}

namespace {

// Counts the swimmers on object and its active descendants, and those not in state.
void CountSwimmers(const engine::GameObject& object, SwimCharacterState::State state, int& count, int& others) {
  // Adds to the caller's counters, so they must start at 0 before the first call.
  if (const auto* swimmer = object.GetComponent<SwimCharacterState>()) {
    ++count;
    if (swimmer->currentState != state) ++others;
  }
  // An inactive child is skipped with its whole subtree. The object passed in is not tested
  // itself, so an inactive root is still counted.
  for (const engine::GameObject* child : object.children())
    if (child->activeSelf()) CountSwimmers(*child, state, count, others);
}

}  // namespace

bool Condition_FromSwimState::Evaluate() const {
  const engine::GameObject& root = conditions::NeedObject(group, *this, "group");
  int count = 0, others = 0;
  CountSwimmers(root, state, count, others);
  // With minCount 2, three swimmers of which one is in another state give false under requireAll
  // and true without it. With minCount 0, a group without swimmers gives true.
  return count >= minCount && (!requireAll || others == 0);
}

void GameplayConditionToVortexDownForce::DescribeFields(engine::FieldSet<GameplayConditionToVortexDownForce>& f) {
  f.Add("group", &GameplayConditionToVortexDownForce::group)
      .Add("activeSettings", &GameplayConditionToVortexDownForce::activeSettings)
      .Add("inactiveSettings", &GameplayConditionToVortexDownForce::inactiveSettings);
}

void GameplayConditionToVortexDownForce::Sys::OnUpdateInstance(GameplayConditionToVortexDownForce& node) {
  // The bool may sit on another object, so it is resolved through the reference and not with
  // OwnBoolValue.
  engine::GameObject* source = BoolValueReferenceUtils::GetBoolValueReferenceObject(node.gameObject());
  if (!source)
    throw std::runtime_error(fmt::format("GameplayConditionToVortexDownForce on '{}': BoolValueReference.boolValueObject "
                                         "is not set or was destroyed",
                                         node.gameObject().name()));
  const bool on = conditions::NeedOn<BoolValue>(*source, node, "the bool object").isTrue;
  auto& force = conditions::NeedOn<SwimCharacterDownForce>(node.group, node, "group");
  // Assigned on each update, whether or not the bool changed, so anything else written to
  // force.settings lasts only until the next one.
  force.settings = on ? node.activeSettings : node.inactiveSettings;
}

template void engine::ComponentRegistry::Register<Condition_FromSwimState>();
template void engine::ComponentRegistry::Register<GameplayConditionToVortexDownForce>();
template void SystemRegistry::Register<Condition_FromSwimState::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToVortexDownForce::Sys>(std::string_view);

}  // namespace kestrune
