#include "lines/lines_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/shape/line_shape_systems.h"

namespace kestrune {

void RegisterLinesSystems(SystemRegistry& registry) {
  RegisterLineShapeSystems(registry);
}

void RegisterLinesComponents() {
  RegisterLineShapeComponents();
}

}  // namespace kestrune
