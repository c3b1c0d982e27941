#pragma once

#include <string_view>
#include <vector>

#include "framework/system/frame_order.h"
#include "framework/system/system_base.h"

namespace kestrune {

class SystemsPool;

// An ordered list of systems. Building a group asks the pool for each entry of its frame-order
// table, in order, so its members exist (and are registered) before the group itself. Entries
// that are not built yet (placeholders) are left out, so a run visits only real systems; the
// frame-order report still lists every entry.
class SystemGroup : public SystemBase {
 public:
  SystemGroup(SystemsPool& pool, const FrameOrderGroup& entries);

  struct Entry {
    SystemBase* system;
    IUpdatableSystem* updatable;  // null for systems without a per-frame operation
    int position;                 // in the frame-order table, from 1
  };
  const std::vector<Entry>& subsystems() const { return subsystems_; }
  // The entry at that table position, or null when it is a placeholder (or out of range).
  const Entry* EntryAt(int position) const;
  // Appends the pool's instance of the named system at that table position, unless it is a
  // placeholder.
  void AddSystem(SystemsPool& pool, std::string_view name, int position);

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
