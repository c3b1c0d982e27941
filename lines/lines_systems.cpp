/*
 * Puts the systems and component types of the lines code into the engine's registries.
 * RegisterLinesSystems fills the registry it is given, while RegisterLinesComponents takes no
 * argument and goes through the engine's ComponentRegistry namespace. Both pass the shape,
 * sideways and mesh entries on to functions of their own. A class that is a component with a
 * nested system, such as FluidLineInput, has an entry in each function.
 */
#include "lines/lines_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/meshes/line_meshes_systems.h"
#include "lines/shape/line_shape_systems.h"
#include "lines/sideways/line_sideways_systems.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/fluid/fluid_1d_cell_at_position.h"
#include "lines/fluid/fluid_1d_debug_texture.h"
#include "lines/fluid/fluid_1d_line_simulation.h"
#include "lines/graph/graph_node.h"
#include "lines/input/copy_input_events_to_lines.h"
#include "lines/input/fluid_line_input.h"
#include "lines/input/fluid_pressure_waves.h"
#include "lines/simulation/line_simulation.h"
#include "lines/curves/bezier_curve_3d.h"
#include "lines/curves/bezier_curve_auto_z.h"
#include "lines/curves/bezier_curve_length.h"
#include "lines/curves/subdivide_bezier_curve.h"

namespace kestrune {

// The calls do not follow the run order: GraphNode::Sys, noted at PhysicsSystems 79, is registered
// ahead of the pressure waves at 76 to 78. To reason about what runs first, go by the noted slots
// and not by the position here.
void RegisterLinesSystems(SystemRegistry& registry) {
  // PhysicsSystems 3 (and UpdateSystems 152, SetupSceneSystems 21).
  registry.Register(KESTRUNE_SYSTEM(LineSimulation_FindLinesSys));
  // BaseLineSystems 1 and PhysicsSystems 79.
  registry.Register(KESTRUNE_SYSTEM(GraphNode::Sys));
  // PhysicsSystems 76-78: the pressure waves, before the fluid pass.
  registry.Register(KESTRUNE_SYSTEM(FluidPressureWaves::Sys));
  registry.Register(KESTRUNE_SYSTEM(FluidPressureWavesOld::Sys));
  registry.Register(KESTRUNE_SYSTEM(FluidPressureWavesSynchronized::Sys));
  // PhysicsSystems 80-88: the fluid pass; 83-84 and 86-88 serve the sideways pass (91-96) too.
  registry.Register(KESTRUNE_SYSTEM(Fluid1DFillLostPressureSys));
  registry.Register(KESTRUNE_SYSTEM(Fluid1DSimulationGroup_SwapBuffersSys));
  registry.Register(KESTRUNE_SYSTEM(Fluid1DSimulationGroup_PopulateSimulationData));
  // Counted in call order from 80, the LineSimulation_ systems of this block hold 83, 84, 86, 87
  // and 88, the slots shared with the sideways pass; the Fluid1D ones hold 80 to 82 and 85. A
  // change to one of the shared systems therefore touches both passes.
  registry.Register(KESTRUNE_SYSTEM(LineSimulation_CreateSimulationGroupsSystem));
  registry.Register(KESTRUNE_SYSTEM(LineSimulation_PrepareSimulationBuffersSys));
  registry.Register(KESTRUNE_SYSTEM(Fluid1DSimulationGroup_SimulateStepSystem));
  registry.Register(KESTRUNE_SYSTEM(LineSimulation_MixSiblingsSystem));
  registry.Register(KESTRUNE_SYSTEM(LineSimulation_ApplySimulationsSystem));
  registry.Register(KESTRUNE_SYSTEM(LineSimulation_CleanupSys));
  // PhysicsSystems 100: the fluid under each 1D body, for the 1D fluid force.
  registry.Register(KESTRUNE_SYSTEM(GetFluidCellAtPosSystem));
  // UpdateSystems 145-146.
  registry.Register(KESTRUNE_SYSTEM(Fluid1DSizeFromLine::Sys));
  registry.Register(KESTRUNE_SYSTEM(Fluid1D::InterpolateSys));
  // UpdateSystems 157 and 161: the lines' events, then the touch on the fluid.
  registry.Register(KESTRUNE_SYSTEM(CopyInputEventsToLines::Sys));
  // Reads the pointers straight from the input manager, not from the event lists that
  // CopyInputEventsToLines::Sys fills, so it does not depend on that system having run.
  registry.Register(KESTRUNE_SYSTEM(FluidLineInput::Sys));
  // UpdateSystems 162.
  registry.Register(KESTRUNE_SYSTEM(Fluid1DDebugTextureSystem));
  RegisterLineShapeSystems(registry);
  RegisterLineSidewaysSystems(registry);
  // The curves: base line block, then the end of the line block.
  registry.Register(KESTRUNE_SYSTEM(BezierCurveAutoZ::Sys));
  registry.Register(KESTRUNE_SYSTEM(BezierCurveLength::Sys));
  registry.Register(KESTRUNE_SYSTEM(SubdivideBezierCurve::SubdivideSys));
  registry.Register(KESTRUNE_SYSTEM(SubdivideBezierCurve::CopyPosToLineSys));
  registry.Register(KESTRUNE_SYSTEM(SubdivideBezierCurve::CopyTangentsToLineSys));
  registry.Register(KESTRUNE_SYSTEM(BezierCurve3D::ResetHasChanged));
  RegisterLineMeshesSystems(registry);
}

void RegisterLinesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<GraphNode>();
  ComponentRegistry::Register<Fluid1DCellAtPosition>();
  // Plain data without a system of its own; GraphNode::Sys works from it when it rebuilds the open
  // lists.
  ComponentRegistry::Register<ChannelOpenState>();
  ComponentRegistry::Register<GraphSwitcher>();
  ComponentRegistry::Register<GraphNodeOutputSwitchLoop>();
  ComponentRegistry::Register<GraphNodeOutputSwitchOnce>();
  ComponentRegistry::Register<LineSimulation>();
  ComponentRegistry::Register<LineSimulationItem>();
  ComponentRegistry::Register<Fluid1D>();
  ComponentRegistry::Register<Fluid1DSizeFromLine>();
  // TargetGroupOf looks for this beside the component that calls it and throws when it is absent.
  // CopyInputEventsToLines, FluidLineInput and the pressure wave types all depend on it that way.
  ComponentRegistry::Register<Fluid1DGroupTarget>();
  ComponentRegistry::Register<Fluid1DLineSimulation>();
  ComponentRegistry::Register<FluidLineInput>();
  ComponentRegistry::Register<FluidPressureWaves>();
  ComponentRegistry::Register<FluidPressureWavesOld>();
  ComponentRegistry::Register<FluidPressureWavesSynchronized>();
  ComponentRegistry::Register<CopyInputEventsToLines>();
  ComponentRegistry::Register<Fluid1DDebugTexture>();
  // Shape, sideways and meshes each come as a pair, the components here and the systems in
  // RegisterLinesSystems, so adding or dropping such a group means changing both functions.
  RegisterLineShapeComponents();
  RegisterLineSidewaysComponents();
  ComponentRegistry::Register<BezierCurve3D>();
  ComponentRegistry::Register<BezierCurve3DConnectEndpoints>();
  ComponentRegistry::Register<BezierCurveAutoZ>();
  ComponentRegistry::Register<BezierCurveLength>();
  ComponentRegistry::Register<SubdivideBezierCurve>();
  RegisterLineMeshesComponents();
}

}  // namespace kestrune
