#include "mechanics/schemes/schemes_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterSchemesSystems(SystemRegistry& registry) { (void)registry; }

void RegisterSchemesComponents() {}

}  // namespace kestrune
