#include "lines/lines_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterLinesSystems(SystemRegistry&) {}

void RegisterLinesComponents() {}

}  // namespace kestrune
