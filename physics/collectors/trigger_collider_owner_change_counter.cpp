/*
 * Turns the per-tick lists of owner changes into running totals and publishes the total of
 * arrivals as an IntValue. The counter's system must run once after each update of the change
 * lists: a second run on the same lists would count them again. The other system adds nothing and
 * only copies the total, so it can be repeated without harm to the counts.
 */
#include "physics/collectors/trigger_collider_owner_change_counter.h"

#include <algorithm>
#include <limits>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "physics/collectors/trigger_collider_owner_change_collector.h"
#include "physics/collectors/trigger_stage.h"
#include "scenes/values/int_value.h"

namespace kestrune {

namespace {
constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// A count that has reached the int's top stays there rather than wrapping to negative.
std::int32_t Raised(std::int32_t count, std::size_t by) {
  // Compares in size_t before narrowing, so a large size isn't cut by the cast. A count of
  // 2147483645 has room for 2, so adding 5 gives 2147483647. Treating a negative count as 0 keeps
  // the subtraction from overflowing.
  const auto room = static_cast<std::size_t>(kMaxCount - std::max(count, 0));
  return by >= room ? kMaxCount : count + static_cast<std::int32_t>(by);
}

IntValue& RequireIntValue(const engine::Component& stage, const char* stageName) {
  if (auto* value = stage.GetComponent<IntValue>()) return *value;
  throw std::runtime_error(
      fmt::format("{} on '{}' needs an IntValue on the same object", stageName, stage.gameObject().name()));
}
}  // namespace

void TriggerColliderOwnerChangeCounter::DescribeFields(engine::FieldSet<TriggerColliderOwnerChangeCounter>& f) {
  // The upper bound is the top of a 32-bit int, the same value at which Raised stops.
  f.Add("addedCount", &TriggerColliderOwnerChangeCounter::addedCount, {0, 2147483647.0})
      .Add("removedCount", &TriggerColliderOwnerChangeCounter::removedCount, {0, 2147483647.0});
}

void TriggerColliderOwnerChangeCounter::Sys::OnUpdate() {
  ForEachTriggerStage<TriggerColliderOwnerChangeCounter, TriggerColliderOwnerChangeCollector>(
      [](TriggerColliderOwnerChangeCounter& counter, TriggerColliderOwnerChangeCollector& changes) {
        counter.addedCount = Raised(counter.addedCount, changes.addedObjects.size());
        counter.removedCount = Raised(counter.removedCount, changes.removedObjects.size());
        // Comes after both counts are raised, so they keep this tick's changes even when a missing
        // IntValue throws.
        RequireIntValue(counter, TriggerColliderOwnerChangeCounter::kTypeName).value = counter.addedCount;
      });
}

// Copies the count as it stands, so it has to run after the counter's system to show this tick's
// arrivals.
void TriggerColliderOwnerChangeCounterToIntValue::Sys::OnUpdate() {
  ForEachTriggerStage<TriggerColliderOwnerChangeCounterToIntValue, TriggerColliderOwnerChangeCounter>(
      [](TriggerColliderOwnerChangeCounterToIntValue& writer, TriggerColliderOwnerChangeCounter& counter) {
        RequireIntValue(writer, TriggerColliderOwnerChangeCounterToIntValue::kTypeName).value = counter.addedCount;
      });
}

template void engine::ComponentRegistry::Register<TriggerColliderOwnerChangeCounter>();
template void engine::ComponentRegistry::Register<TriggerColliderOwnerChangeCounterToIntValue>();
template void SystemRegistry::Register<TriggerColliderOwnerChangeCounter::Sys>(std::string_view);
template void SystemRegistry::Register<TriggerColliderOwnerChangeCounterToIntValue::Sys>(std::string_view);

}  // namespace kestrune
