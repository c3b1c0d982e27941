/*
 * Lists the line shape systems and component types for registration. Widths are zeroed at 171,
 * built from fluid pressure at 172, clamped, smoothed, then widened by noise and finally faded in;
 * offsets are zeroed at 179 before noise is added. Later width steps read what earlier ones wrote
 * into the same list, so changing a number changes the result.
 */
#include "lines/shape/line_shape_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/shape/generate_line_mesh_bevel.h"
#include "lines/shape/line_normal_noise.h"
#include "lines/shape/line_normal_noise_from_fluid.h"
#include "lines/shape/line_normal_reset.h"
#include "lines/shape/line_settings_width.h"
#include "lines/shape/line_start_offset_from_graph_nodes.h"
#include "lines/shape/line_width_fade_in.h"
#include "lines/shape/line_width_from_fluid.h"
#include "lines/shape/line_width_min_width.h"
#include "lines/shape/line_width_noise.h"
#include "lines/shape/line_width_reset.h"
#include "lines/shape/line_width_smooth.h"
#include "lines/shape/setup_line_settings_end.h"

namespace kestrune {

void RegisterLineShapeSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(LineSettings_Width::Sys));          // UpdateSystems 170
  // Must stay ahead of 172, which adds to the widths rather than setting them.
  registry.Register(KESTRUNE_SYSTEM(LineResetWidthSystem_Update));     // 171
  registry.Register(KESTRUNE_SYSTEM(LineWidthFromFluidSystem));        // 172
  registry.Register(KESTRUNE_SYSTEM(LineWidthMinWidthSystem_Update));  // 174
  // Means of clamped widths stay within the limits, so smoothing after the clamp keeps them; the
  // noise at 177 can still exceed maxWidth.
  registry.Register(KESTRUNE_SYSTEM(LineWidthSmoothSystem_Update));    // 175
  // Runs before 177 and 181, which take LineStartOffset as their noise phase.
  registry.Register(KESTRUNE_SYSTEM(LineStartOffsetFromGraphNodesSys));  // 176
  registry.Register(KESTRUNE_SYSTEM(LineWidthNoise::Sys));             // 177
  registry.Register(KESTRUNE_SYSTEM(LineNormalReset::Sys));            // 179
  registry.Register(KESTRUNE_SYSTEM(LineNormalNoise::Sys));            // 180
  registry.Register(KESTRUNE_SYSTEM(LineNormalNoiseFromFluid::Sys));   // 181
  registry.Register(KESTRUNE_SYSTEM(GenerateLineMeshBevel::Sys));      // 185
  // Multiplies the widths, so it comes after the additions; it may take a width below minWidth.
  registry.Register(KESTRUNE_SYSTEM(LineWidthFadeIn::Sys));            // 186
  registry.Register(KESTRUNE_SYSTEM(Setup_LineSettings_End::SetupSys));  // SetupSceneSystems 23
}

void RegisterLineShapeComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<LineWidthReset>();
  ComponentRegistry::Register<LineSettings_Width>();
  ComponentRegistry::Register<LineWidthFromFluid>();
  ComponentRegistry::Register<LineWidthNoise>();
  ComponentRegistry::Register<LineWidthMinWidth>();
  ComponentRegistry::Register<LineWidthSmooth>();
  ComponentRegistry::Register<LineWidthFadeIn>();
  ComponentRegistry::Register<GenerateLineMeshBevel>();
  ComponentRegistry::Register<LineNormalReset>();
  ComponentRegistry::Register<LineNormalNoise>();
  ComponentRegistry::Register<LineNormalNoiseFromFluid>();
  ComponentRegistry::Register<Setup_LineSettings_End>();
}

}  // namespace kestrune
