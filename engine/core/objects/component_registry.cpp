/*
 * Keeps component types by name and builds each type's field list on first use. The map stores
 * addresses, so an added type must stay in place. Building a list can build the base's first,
 * through DescribeInherited.
 */
#include "engine/core/objects/component_registry.h"

#include <fmt/format.h>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/objects/component_type.h"
#include "engine/core/files/field_set.h"

namespace kestrune::engine {

namespace {
std::map<std::string, const ComponentTypeInfo*, std::less<>>& Types() {
  static auto& types = *new std::map<std::string, const ComponentTypeInfo*, std::less<>>;
  return types;
}
}  // namespace

const std::vector<FieldInfo>& ComponentTypeInfo::fields() const {
  if (!fields_) {
    // Filled before it is stored: if describe throws, fields_ stays null and the next call starts
    // over.
    auto list = std::make_unique<std::vector<FieldInfo>>();
    describe(*list);
    fields_ = std::move(list);
  }
  return *fields_;
}

namespace detail {
void DescribeInherited(std::vector<FieldInfo>& out, const ComponentTypeInfo& base, void* (*toBase)(void*)) {
  for (const FieldInfo& field : base.fields()) {
    // The base's list already includes its own bases' fields, so one declared two classes up goes
    // through two toBase calls.
    out.push_back(FieldInfo{
        field.name,
        [read = field.read, toBase](void* target, const nlohmann::json& value, LoadContext& ctx) {
          read(toBase(target), value, ctx);
        },
        [copy = field.copy, toBase](const void* source, void* target, const CloneContext& ctx) {
          copy(toBase(const_cast<void*>(source)), toBase(target), ctx);
        }});
  }
}
}  // namespace detail

void ComponentRegistry::Add(const ComponentTypeInfo& type) {
  auto [it, inserted] = Types().emplace(type.name, &type);
  // Adding the same type twice changes nothing; a different one under a taken name throws and the
  // first stays.
  if (!inserted && it->second != &type)
    throw std::logic_error(fmt::format("Two component classes are named '{}'", type.name));
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::All() {
  std::vector<const ComponentTypeInfo*> out;
  // Sorted by name, whatever the order of registration.
  for (auto& [name, type] : Types()) out.push_back(type);
  return out;
}

}  // namespace kestrune::engine
