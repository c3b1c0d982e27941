#pragma once

#include <string_view>
#include <vector>

#include "framework/system/frame_order.h"
#include "framework/system/system_base.h"

namespace kestrune {

class SystemsPool;

// An ordered list of systems. Building a group asks the pool for each entry of its frame-order
// table, in order, so its members exist (and are registered) before the group itself.
class SystemGroup : public SystemBase {
 public:
  SystemGroup(SystemsPool& pool, const FrameOrderGroup& entries);

  struct Entry {
    SystemBase* system;
    IUpdatableSystem* updatable;  // null for systems without a per-frame operation
  };
  const std::vector<Entry>& subsystems() const { return subsystems_; }
  // Appends the pool's instance of the named system.
  void AddSystem(SystemsPool& pool, std::string_view name);

 private:
  std::vector<Entry> subsystems_;
};

// A group that runs its systems in order. A system that throws is logged as an error with its
// name and the group goes on with the next one.
class UpdateSystemGroup : public SystemGroup, public IUpdatableSystem {
 public:
  using SystemGroup::SystemGroup;
  void OnUpdate() override;
};

// Stands at the place of a system that is not built yet: it does nothing.
class PlaceholderSystem : public SystemBase, public IUpdatableSystem {
 public:
  void OnUpdate() override {}
  bool IsPlaceholder() const override { return true; }
};

}  // namespace kestrune
