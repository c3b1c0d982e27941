/*
 * Holds the passes that write BoolValues directly rather than as conditions. They are linked only
 * through the BoolValue, each working on what the pass before it left, so the order in which the
 * systems run decides the result. The default pass has to follow the reset, which would otherwise
 * overwrite it with true. BoolValueLatch and BoolValueDelayed also carry state of their own from
 * one frame to the next.
 */
#include "logic/conditions/bool_filters.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "logic/conditions/condition_lookup.h"
#include "scenes/values/bool_value.h"

namespace kestrune {

void GameplayConditionResetSystem::OnUpdate() {
  auto& registry = AllInstances<BoolValue>::list();
  WalkScope<BoolValue*> walk(registry);
  for (int i = 0; i < registry.objects.Count(); ++i) registry.objects[i]->isTrue = true;
}

void DefaultBoolValue::DescribeFields(engine::FieldSet<DefaultBoolValue>& f) { f.Add("isTrue", &DefaultBoolValue::isTrue); }

void GameplayConditionDefaultValueSystem::OnUpdate() {
  ForEach<DefaultBoolValue, BoolValue>([](DefaultBoolValue& d, BoolValue& b) { b.isTrue = d.isTrue; });
}

void BoolValueInverterSystem::OnUpdate() {
  // Flips in place, so a second run in the same frame would undo the first.
  ForEach<BoolValueInverter, BoolValue>([](BoolValueInverter&, BoolValue& b) { b.isTrue = !b.isTrue; });
}

void BoolValueLatch::Sys::OnUpdateInstance(BoolValueLatch& latch) {
  BoolValue& value = conditions::OwnBoolValue(latch);
  // Once lastWasTrue is set, this line forces true and the next stores it again, so nothing here
  // ever clears it. Inputs of false, true, false come out as false, true, true.
  if (latch.lastWasTrue) value.isTrue = true;
  latch.lastWasTrue = value.isTrue;
}

void BoolValueDelayed::DescribeFields(engine::FieldSet<BoolValueDelayed>& f) {
  f.Add("sourceObject", &BoolValueDelayed::sourceObject).Add("delay", &BoolValueDelayed::delay, engine::NumberRange{0, 1e9});
}

void BoolValueDelayed::Sys::OnUpdateInstance(BoolValueDelayed& node) {
  const BoolValue& source = conditions::NeedOn<BoolValue>(node.sourceObject, node, "sourceObject");
  BoolValue& own = conditions::OwnBoolValue(node);
  // A single false frame sets the time back to 0. With delay = 1 and frames of 0.25 s, the fourth
  // true frame reaches exactly 1 and is not enough; the fifth turns the value true.
  node.activeTime = source.isTrue ? node.activeTime + engine::Clock::deltaTime() : 0.0f;
  own.isTrue = node.activeTime > node.delay;
}

template void engine::ComponentRegistry::Register<DefaultBoolValue>();
template void engine::ComponentRegistry::Register<BoolValueInverter>();
template void engine::ComponentRegistry::Register<BoolValueLatch>();
template void engine::ComponentRegistry::Register<BoolValueDelayed>();
template void SystemRegistry::Register<GameplayConditionResetSystem>(std::string_view);
template void SystemRegistry::Register<GameplayConditionDefaultValueSystem>(std::string_view);
template void SystemRegistry::Register<BoolValueInverterSystem>(std::string_view);
template void SystemRegistry::Register<BoolValueLatch::Sys>(std::string_view);
template void SystemRegistry::Register<BoolValueDelayed::Sys>(std::string_view);

}  // namespace kestrune
