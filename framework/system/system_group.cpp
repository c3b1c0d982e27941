/*
 * Turns a frame-order table into a list of systems fetched from the pool, then runs that list
 * front to back. The list holds plain pointers and owns none of its systems, so they must outlive
 * the group.
 */
#include "framework/system/system_group.h"

#include <fmt/format.h>
#include <algorithm>
#include <exception>

#include "engine/platform/log.h"
#include "framework/system/systems_pool.h"

namespace kestrune {

SystemGroup::SystemGroup(SystemsPool& pool, const FrameOrderGroup& entries) {
  int position = 0;
  // Placeholders use up a number too: for A, placeholder, C the stored positions are 1 and 3.
  for (std::string_view name : entries.entries) AddSystem(pool, name, ++position);
}

// Positions must be added in ascending order, because EntryAt bisects on them.
void SystemGroup::AddSystem(SystemsPool& pool, std::string_view name, int position) {
  SystemBase& system = pool.GetOrCreateSystem(name);
  if (system.IsPlaceholder()) return;
  subsystems_.push_back({&system, dynamic_cast<IUpdatableSystem*>(&system), position});
}

const SystemGroup::Entry* SystemGroup::EntryAt(int position) const {
  // Entries stand in table order, so the search is a bisection.
  auto it = std::lower_bound(subsystems_.begin(), subsystems_.end(), position,
                             [](const Entry& e, int p) { return e.position < p; });
  // With 1 and 3 stored, asking for 2 lands on 3, and the equality test turns that into null.
  return it != subsystems_.end() && it->position == position ? &*it : nullptr;
}

void UpdateSystemGroup::OnUpdate() {
  const auto& list = subsystems();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Entry& entry = list[i];
    if (!entry.system->enabled || !entry.updatable) continue;
    entry.system->BeginProfile();
    engine::LogOnThrow([&] { return entry.system->name(); }, [&] { entry.updatable->OnUpdate(); });
    entry.system->EndProfile();
  }
}

}  // namespace kestrune
