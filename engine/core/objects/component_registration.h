#pragma once

// The definition of ComponentRegistry::Register. Only source files include this header: the
// source of a component class, to instantiate the registration of its class there, and tests
// that register classes of their own.

#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/component_type.h"

namespace kestrune::engine {

template <class T>
void ComponentRegistry::Register() {
  Add(ComponentTypeOf<T>());
}

}  // namespace kestrune::engine
