#pragma once

#include <string_view>
#include <vector>

namespace kestrune::engine {

struct ComponentTypeInfo;

// Component classes by the name scene files use for them.
namespace ComponentRegistry {
void Add(const ComponentTypeInfo& type);
// Adds T under its name. Only declared here: the source file of T compiles it once, after
// including engine/core/objects/component_registration.h, with
//   template void engine::ComponentRegistry::Register<FrameTickManager>();
// so a folder's registration function calls it without compiling T's type information.
template <class T>
void Register();
const ComponentTypeInfo* Find(std::string_view name);
std::vector<const ComponentTypeInfo*> All();
}  // namespace ComponentRegistry

}  // namespace kestrune::engine
