#pragma once

// The definitions of SystemRegistry::Register and RegisterGroup. Only source files include this
// header: the source of a system class, to instantiate its registration there, and tests that
// register systems of their own.

#include <memory>
#include <string_view>
#include <typeinfo>

#include "framework/system/system_registry.h"

namespace kestrune {

template <class T>
void SystemRegistry::Register(std::string_view name) {
  Add(name, typeid(T),
      [](SystemsPool&, std::string_view) -> std::unique_ptr<SystemBase> { return std::make_unique<T>(); });
}

template <class T>
void SystemRegistry::RegisterGroup(std::string_view name) {
  Add(name, typeid(T), [](SystemsPool& pool, std::string_view n) -> std::unique_ptr<SystemBase> {
    return std::make_unique<T>(pool, GroupEntries(n));
  });
}

}  // namespace kestrune
