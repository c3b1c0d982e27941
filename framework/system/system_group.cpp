#include "framework/system/system_group.h"

#include <exception>
#include <fmt/format.h>

#include "engine/platform/log.h"
#include "framework/system/systems_pool.h"

namespace kestrune {

SystemGroup::SystemGroup(SystemsPool& pool, const FrameOrderGroup& entries) {
  subsystems_.reserve(entries.entries.size());
  for (std::string_view name : entries.entries) AddSystem(pool, name);
}

void SystemGroup::AddSystem(SystemsPool& pool, std::string_view name) {
  SystemBase& system = pool.GetOrCreateSystem(name);
  subsystems_.push_back({&system, dynamic_cast<IUpdatableSystem*>(&system)});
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
