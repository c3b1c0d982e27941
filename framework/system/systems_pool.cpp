/*
 * Creates systems on demand by name, owns them and tears them down. A request first looks in the
 * table; only a miss goes through Create, then the new system is named, stored and registered. The
 * table owns the systems, while order_ and updateSystems_ merely point into it, so they must be
 * emptied with it.
 */
#include "framework/system/systems_pool.h"

namespace kestrune {

SystemsPool::~SystemsPool() {
  if (active == this) active = nullptr;
}

std::unique_ptr<SystemBase> SystemsPool::Create(std::string_view name) {
  // The registry is asked first, so a class registered under a group's name takes the place of the
  // generic group.
  if (const SystemRegistry::Factory* factory = registry_.Find(name)) return (*factory)(*this, name);
  if (const FrameOrderGroup* group = FindFrameOrderGroup(name)) {
    if (group->base == GroupBase::SystemGroup) return std::make_unique<SystemGroup>(*this, *group);
    return std::make_unique<UpdateSystemGroup>(*this, *group);
  }
  return std::make_unique<PlaceholderSystem>();
}

SystemBase& SystemsPool::GetOrCreateSystem(std::string_view name) {
  if (auto it = systems_.find(name); it != systems_.end()) return *it->second;
  std::unique_ptr<SystemBase> system = Create(name);
  system->SetName(SystemDisplayName(name));
  SystemBase& ref = *system;
  // A group's members were created by its constructor; the group itself joins after them.
  systems_.emplace(std::string(name), std::move(system));
  order_.push_back(&ref);
  ref.Register();  // there is no edit mode: every system counts as playing
  return ref;
}

SystemBase* SystemsPool::Find(std::string_view name) const {
  auto it = systems_.find(name);
  return it == systems_.end() ? nullptr : it->second.get();
}

IUpdatableSystem& SystemsPool::UpdateSystems() {
  // The reference cast throws std::bad_cast when the system isn't updatable, and then nothing is
  // cached.
  if (!updateSystems_) updateSystems_ = &dynamic_cast<IUpdatableSystem&>(GetOrCreateSystem("UpdateSystems"));
  return *updateSystems_;
}

void SystemsPool::DestroyAllSystems() {
  updateSystems_ = nullptr;
  // All systems still exist during this loop, so one being unregistered can still reach the
  // others.
  for (SystemBase* system : order_)
    if (system->IsRegistered()) system->Unregister();
  order_.clear();
  systems_.clear();
}

}  // namespace kestrune
