#include "lines/base/lines_base_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/base/line_input_state.h"
#include "lines/base/line_lists.h"

namespace kestrune {

void RegisterLinesBaseSystems(SystemRegistry&) {}

void RegisterLinesBaseComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<LinePositions>();
  ComponentRegistry::Register<LineTangents>();
  ComponentRegistry::Register<LineLength>();
  ComponentRegistry::Register<LineWidth>();
  ComponentRegistry::Register<LineNormalOffsets>();
  ComponentRegistry::Register<LineStartOffset>();
  ComponentRegistry::Register<LineInputState>();
}

}  // namespace kestrune
