#include "lines/objects/lines_objects_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/springs/spring_target_to_last_character.h"
#include "lines/objects/line_bulge.h"
#include "lines/objects/line_characters.h"
#include "lines/objects/line_ends.h"
#include "lines/objects/line_graph_group_transfer.h"
#include "lines/objects/line_opener.h"
#include "lines/objects/object_on_line_place.h"
#include "lines/base/object_on_line.h"

namespace kestrune {

void RegisterLinesObjectsSystems(SystemRegistry& registry) {
  // UpdateSystems 122-123: line characters spawned onto their channel.
  registry.Register(KESTRUNE_SYSTEM(LineCharacterSpawner::Sys));
  registry.Register(KESTRUNE_SYSTEM(LineCharacterSpawnerFromPositionsList::Sys));
  // UpdateSystems 147-151: branch choice, hand-over, then the bounds against the (new) line.
  registry.Register(KESTRUNE_SYSTEM(GraphFluidSwitcher::Sys));
  registry.Register(KESTRUNE_SYSTEM(LineGraphSelectionInput::Sys));
  registry.Register(KESTRUNE_SYSTEM(LineGraphGroupTransfer::Sys));
  registry.Register(KESTRUNE_SYSTEM(Bounds1DState::Sys));
  registry.Register(KESTRUNE_SYSTEM(ObjectOnLineDisableWhenOutOfBounds::Sys));
  // UpdateSystems 163-169: the opener rides its channel, the groups are rebuilt (at
  // PhysicsSystems 2 too), then the opener's spring target, its drag and the opening.
  registry.Register(KESTRUNE_SYSTEM(LineOpener::SetReferencesSys));
  registry.Register(KESTRUNE_SYSTEM(ObjectOnLineGroup::ClearSys));
  registry.Register(KESTRUNE_SYSTEM(ObjectOnLine::AddToGroupSys));
  registry.Register(KESTRUNE_SYSTEM(ObjectOnLineSimulationGroup::UpdateSimulationGroupsSys));
  registry.Register<SpringTargetToLastCharacter::Sys<LineOpener, LineCharacterState>>("SpringTargetToLastCharacter.Sys");
  registry.Register(KESTRUNE_SYSTEM(LineOpenerInput::Sys));
  registry.Register(KESTRUNE_SYSTEM(LineOpener::Sys));
  // UpdateSystems 173: the bulges, inside the line library's width pipeline.
  registry.Register(KESTRUNE_SYSTEM(ObjectOnLineBulgeSystem_Update));
  // UpdateSystems 188-189: the squeeze on each character, then its animation.
  registry.Register(KESTRUNE_SYSTEM(LinePressure::Sys));
  registry.Register(KESTRUNE_SYSTEM(LineCharacterState::Sys));
  // UpdateSystems 280-284 and 288: leavers, then the transforms of the frame's final places.
  registry.Register(KESTRUNE_SYSTEM(LeavingLineObjects::Sys));
  registry.Register(KESTRUNE_SYSTEM(LeavingLineObjectsWrap::Sys));
  registry.Register(KESTRUNE_SYSTEM(LeavingLineObjectsDestroy::Sys));
  registry.Register(KESTRUNE_SYSTEM(ObjectOnLine::TransformSys));
  registry.Register(KESTRUNE_SYSTEM(ObjectOnLine::TransformApplyToPos2DSys));
  registry.Register(KESTRUNE_SYSTEM(AngleFromLine::Sys));
}

void RegisterLinesObjectsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<ObjectOnLineGroup>();
  ComponentRegistry::Register<AngleFromLine>();
  ComponentRegistry::Register<LineGraphGroupTransfer>();
  ComponentRegistry::Register<LineGraphSelectionInput>();
  ComponentRegistry::Register<GraphFluidSwitcher>();
  ComponentRegistry::Register<SpawnChannelTarget>();
  ComponentRegistry::Register<LineCharacterSpawner>();
  ComponentRegistry::Register<LineCharacterSpawnerFromPositionsList>();
  ComponentRegistry::Register<LineCharacterAnimations>();
  ComponentRegistry::Register<LinePressure>();
  ComponentRegistry::Register<LineCharacterState>();
  ComponentRegistry::Register<LineBulgeObject>();
  ComponentRegistry::Register<LineOpener>();
  ComponentRegistry::Register<LineOpenerInput>();
  ComponentRegistry::Register<Bounds1DState>();
  ComponentRegistry::Register<ObjectOnLineDisableWhenOutOfBounds>();
  ComponentRegistry::Register<LeavingLineObjects>();
  ComponentRegistry::Register<LeavingLineObjectsReference>();
  ComponentRegistry::Register<LeavingLineObjectsWrap>();
  ComponentRegistry::Register<LeavingLineObjectsDestroy>();
}

}  // namespace kestrune
