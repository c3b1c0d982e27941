/*
 * Registers demo components by explicit calls; the source file that implements a component
 * instantiates its Register, so a new demo needs that line and one here.
 */
#include "demo/demo_components.h"

#include "demo/fluid_line_strip_demo.h"
#include "demo/input_highlight_demo.h"
#include "demo/square_walk_demo.h"
#include "engine/core/objects/component_registry.h"

namespace kestrune {

void RegisterDemoComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<SquareWalkDemo>();
  ComponentRegistry::Register<InputHighlightDemo>();
  ComponentRegistry::Register<InputFingerMarkersDemo>();
  ComponentRegistry::Register<FluidLineStripDemo>();
}

}  // namespace kestrune
