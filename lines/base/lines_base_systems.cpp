/*
 * Registers the systems and components of the basic line lists. The systems share those lists from
 * one step to the next, so sizing comes before filling, and offsets are applied before tangents
 * are generated.
 */
#include "lines/base/lines_base_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/base/line_input_state.h"
#include "lines/base/line_lists.h"
#include "lines/base/object_on_line.h"

namespace kestrune {

void RegisterLinesBaseSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(LineLength::InitCountFromLineSys));
  // Skips a line without points silently, relying on the sizing system before it to have reported
  // that line.
  registry.Register(KESTRUNE_SYSTEM(LineLength::UpdateLineLengthSystem));
  registry.Register(KESTRUNE_SYSTEM(LineInputState::ResetSys));
  registry.Register(KESTRUNE_SYSTEM(LineWidth::InitCountFromLineSys));
  registry.Register(KESTRUNE_SYSTEM(LineNormalOffsets::InitCountFromLineSys));
  // Moves points along normals taken from the tangents as they stand; the next system then derives
  // the interior tangents from the moved points.
  registry.Register(KESTRUNE_SYSTEM(LineNormalOffsets::ApplyToPosSys));
  registry.Register(KESTRUNE_SYSTEM(LineTangents::GenerateFromPositionsSys));
}

void RegisterLinesBaseComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<LinePositions>();
  ComponentRegistry::Register<LineTangents>();
  ComponentRegistry::Register<LineLength>();
  ComponentRegistry::Register<LineWidth>();
  ComponentRegistry::Register<LineNormalOffsets>();
  ComponentRegistry::Register<LineStartOffset>();
  ComponentRegistry::Register<LineInputState>();
  ComponentRegistry::Register<ObjectOnLine>();
  ComponentRegistry::Register<ObjectOnLineSimulationGroup>();
}

}  // namespace kestrune
