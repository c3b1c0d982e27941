/*
 * Picks the mouse cursor picture from the state of a fluid line's input. Each update reads the
 * input on the cursor's own object and writes the choice to the scene's first cursor manager,
 * throwing when either is absent.
 */
#include "lines/cursor/cursor_from_fluid_line_input.h"

#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "framework/cursor/cursor_manager.h"
#include "framework/system/system_registration.h"
#include "lines/input/fluid_line_input.h"

namespace kestrune {

void CursorFromFluidLineInput::Sys::OnUpdateInstance(CursorFromFluidLineInput& cursor) {
  const FluidLineInput* input = cursor.GetComponent<FluidLineInput>();
  if (!input)
    throw std::runtime_error("CursorFromFluidLineInput on " + cursor.gameObject().name() + " needs a FluidLineInput");
  CursorManager* manager = FirstInstance<CursorManager>::Object();
  if (!manager)
    throw std::runtime_error("CursorFromFluidLineInput needs a CursorManager and the scene has none enabled");
  // Instances share this manager, so with several of them the last one run decides the picture.
  manager->updateMode = CursorUpdateMode::Manual;
  // A press counts only while the handle is close: pressed but not close still gives cursorNormal.
  if (input->handleIsClose)
    manager->manualTexture = input->closeHandleIsPressed ? manager->cursorInteractivePressed : manager->cursorInteractive;
  else
    manager->manualTexture = manager->cursorNormal;
}

template void engine::ComponentRegistry::Register<CursorFromFluidLineInput>();
template void SystemRegistry::Register<CursorFromFluidLineInput::Sys>(std::string_view);

}  // namespace kestrune
