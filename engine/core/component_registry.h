#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component_type.h"

namespace kestrune::engine {

// Component classes by the name scene files use for them.
namespace ComponentRegistry {
void Add(const ComponentTypeInfo& type);
template <class T>
void Register() {
  Add(ComponentTypeOf<T>());
}
const ComponentTypeInfo* Find(std::string_view name);
std::vector<const ComponentTypeInfo*> All();
}  // namespace ComponentRegistry

}  // namespace kestrune::engine
