#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/system/frame_order.h"
#include "framework/system/system_group.h"
#include "framework/system/system_registry.h"

namespace kestrune {

// Owner of the single instance of each system. Asking for a name the first time creates the
// system (a group creates its members first), keeps it and registers it.
class SystemsPool {
 public:
  explicit SystemsPool(const SystemRegistry& registry = SystemRegistry::Global()) : registry_(registry) {}
  ~SystemsPool();

  // The pool in use, or null before start-up and after shut-down.
  static inline SystemsPool* active = nullptr;

  // A frame-order group, a registered system, or else a placeholder for a system not built yet.
  SystemBase& GetOrCreateSystem(std::string_view name);

  template <class T>
  T& GetOrCreateSystem() {
    static_assert(std::is_base_of_v<SystemBase, T>, "{0} is no subclass of SystemBase");
    std::string_view name = registry_.NameOf(typeid(T));
    if (name.empty()) throw std::logic_error(std::string(typeid(T).name()) + " is not a registered system");
    return dynamic_cast<T&>(GetOrCreateSystem(name));
  }

  SystemBase* Find(std::string_view name) const;
  // The frame's root group, created on the first call and kept, so the frame needs no lookup.
  IUpdatableSystem& UpdateSystems();
  // Unregisters every registered system, then empties the table.
  void DestroyAllSystems();
  int systemCount() const { return static_cast<int>(order_.size()); }
  const SystemRegistry& registry() const { return registry_; }

 private:
  std::unique_ptr<SystemBase> Create(std::string_view name);

  const SystemRegistry& registry_;
  std::map<std::string, std::unique_ptr<SystemBase>, std::less<>> systems_;
  std::vector<SystemBase*> order_;  // creation order
  IUpdatableSystem* updateSystems_ = nullptr;
};

}  // namespace kestrune
