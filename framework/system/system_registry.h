#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/system/system_base.h"

namespace kestrune {

class SystemsPool;
struct FrameOrderGroup;

// The systems that are built, by their frame-order name ("FrameTickManager.Sys"). Each
// subsystem library adds its systems through one registration function.
class SystemRegistry {
 public:
  using Factory = std::function<std::unique_ptr<SystemBase>(SystemsPool&)>;

  // The registry the game's pool uses.
  static SystemRegistry& Global();

  template <class T>
  void Register(std::string_view name) {
    Add(name, typeid(T), [](SystemsPool&) { return std::unique_ptr<SystemBase>(std::make_unique<T>()); });
  }
  // A group class of its own (a gated group): made with the pool and its frame-order entries.
  template <class T>
  void RegisterGroup(std::string_view name);

  void Add(std::string_view name, std::type_index type, Factory factory);
  bool Has(std::string_view name) const;
  const Factory* Find(std::string_view name) const;
  // The registered name of a class, or empty.
  std::string_view NameOf(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::type_index, std::string> names_;
};

// "FrameTickManager.Sys" reads "FrameTickManager+Sys" as a class name.
std::string SystemDisplayName(std::string_view tableName);

}  // namespace kestrune
