/*
 * Maps names to factories and classes to names, so that a system can be made from its name and a
 * class can be traced back to it. Add fills both maps together, and the lookups read them without
 * changing anything. The two free functions convert spellings: C++ to table name, and table name
 * to display name.
 */
#include "framework/system/system_registry.h"

#include <fmt/format.h>
#include <stdexcept>

#include "framework/system/frame_order.h"

namespace kestrune {

SystemRegistry& SystemRegistry::Global() {
  // Allocated once and never deleted, so the registry stays usable while other static objects are
  // being destroyed.
  static auto& registry = *new SystemRegistry;
  return registry;
}

void SystemRegistry::Add(std::string_view name, std::type_index type, Factory factory) {
  // Both checks come before either insertion, so a refused registration leaves the two maps
  // unchanged and in step.
  if (factories_.contains(name)) throw std::logic_error(fmt::format("System {} is registered twice", name));
  auto known = names_.find(type);
  if (known != names_.end())
    throw std::logic_error(fmt::format("One class is registered as {} and as {}", known->second, name));
  factories_.emplace(std::string(name), factory);
  names_.emplace(type, std::string(name));
}

bool SystemRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

const SystemRegistry::Factory* SystemRegistry::Find(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : &it->second;
}

std::string_view SystemRegistry::NameOf(std::type_index type) const {
  auto it = names_.find(type);
  return it == names_.end() ? std::string_view() : std::string_view(it->second);
}

std::vector<std::string> SystemRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

const FrameOrderGroup& SystemRegistry::GroupEntries(std::string_view name) {
  const FrameOrderGroup* group = FindFrameOrderGroup(name);
  if (!group) throw std::logic_error(fmt::format("{} is not a group of the frame order", name));
  return *group;
}

std::string SystemKeyFromSpelling(std::string_view spelling) {
  std::string key;
  key.reserve(spelling.size());
  for (std::size_t i = 0; i < spelling.size(); ++i) {
    // In "FpsManager::Sys" the pair matches at i = 10: one dot is added and the extra ++i skips
    // the second colon. On the last character compare sees a single character, which can't match.
    if (spelling.compare(i, 2, "::") == 0) {
      key += '.';
      ++i;
    } else if (spelling[i] != ' ') {
      key += spelling[i];
    }
  }
  return key;
}

std::string SystemDisplayName(std::string_view tableName) {
  std::string name(tableName);
  for (char& c : name)
    if (c == '.') c = '+';
  return name;
}

}  // namespace kestrune
