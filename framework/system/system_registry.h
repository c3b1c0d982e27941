#pragma once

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

// A system class and its registry name, made by KESTRUNE_SYSTEM from the class's own spelling.
template <class T>
struct SystemKey {
  std::string name;
};

// "FpsManager::Sys" reads "FpsManager.Sys": the dotted spelling of the frame-order table.
std::string SystemKeyFromSpelling(std::string_view spelling);

// KESTRUNE_SYSTEM(FpsManager::Sys) is the key of FpsManager::Sys under "FpsManager.Sys", so a
// registration can't misspell the name nor pair it with another class.
#define KESTRUNE_SYSTEM(...) \
  ::kestrune::SystemKey<__VA_ARGS__> { ::kestrune::SystemKeyFromSpelling(#__VA_ARGS__) }

// The systems that are built, by their frame-order name ("FrameTickManager.Sys"). Each
// subsystem library adds its systems through one registration function.
class SystemRegistry {
 public:
  // Makes the system registered under name (a group reads its entries by that name).
  using Factory = std::unique_ptr<SystemBase> (*)(SystemsPool& pool, std::string_view name);

  // The registry the game's pool uses.
  static SystemRegistry& Global();

  // Adds T under name, made with its default constructor. Only declared here: the source file
  // of T compiles it once, after including framework/system/system_registration.h, with
  //   template void SystemRegistry::Register<FpsManager::Sys>(std::string_view);
  // so a folder's registration function calls it without compiling the system's class.
  template <class T>
  void Register(std::string_view name);
  template <class T>
  void Register(const SystemKey<T>& key) {
    Register<T>(key.name);
  }
  // A group class of its own (a gated group): made with the pool and its frame-order entries.
  // Compiled in T's source like Register, with
  //   template void SystemRegistry::RegisterGroup<FixedUpdateSystems>(std::string_view);
  template <class T>
  void RegisterGroup(std::string_view name);
  template <class T>
  void RegisterGroup(const SystemKey<T>& key) {
    RegisterGroup<T>(key.name);
  }

  void Add(std::string_view name, std::type_index type, Factory factory);
  bool Has(std::string_view name) const;
  const Factory* Find(std::string_view name) const;
  // The registered name of a class, or empty.
  std::string_view NameOf(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  // The frame-order group of that name; throws when there is none.
  static const FrameOrderGroup& GroupEntries(std::string_view name);

  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::type_index, std::string> names_;
};

// "FrameTickManager.Sys" reads "FrameTickManager+Sys" as a class name.
std::string SystemDisplayName(std::string_view tableName);

}  // namespace kestrune
