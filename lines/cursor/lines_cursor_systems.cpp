/*
 * Registers the fluid line cursor component and the system that drives it, through separate
 * functions, so that systems go to the given registry and components to the engine's.
 */
#include "lines/cursor/lines_cursor_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/cursor/cursor_from_fluid_line_input.h"

namespace kestrune {

void RegisterLinesCursorSystems(SystemRegistry& registry) {
  // UISystemsGroup 63.
  registry.Register(KESTRUNE_SYSTEM(CursorFromFluidLineInput::Sys));
}

void RegisterLinesCursorComponents() { engine::ComponentRegistry::Register<CursorFromFluidLineInput>(); }

}  // namespace kestrune
