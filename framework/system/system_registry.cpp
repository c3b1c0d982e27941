#include "framework/system/system_registry.h"

#include <fmt/format.h>
#include <stdexcept>

namespace kestrune {

SystemRegistry& SystemRegistry::Global() {
  static auto& registry = *new SystemRegistry;
  return registry;
}

void SystemRegistry::Add(std::string_view name, std::type_index type, Factory factory) {
  if (factories_.contains(name)) throw std::logic_error(fmt::format("System {} is registered twice", name));
  auto known = names_.find(type);
  if (known != names_.end())
    throw std::logic_error(fmt::format("One class is registered as {} and as {}", known->second, name));
  factories_.emplace(std::string(name), std::move(factory));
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

std::string SystemDisplayName(std::string_view tableName) {
  std::string name(tableName);
  for (char& c : name)
    if (c == '.') c = '+';
  return name;
}

}  // namespace kestrune
