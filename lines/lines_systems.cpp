#include "lines/lines_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/meshes/line_meshes_systems.h"

namespace kestrune {

void RegisterLinesSystems(SystemRegistry& registry) { RegisterLineMeshesSystems(registry); }

void RegisterLinesComponents() { RegisterLineMeshesComponents(); }

}  // namespace kestrune
