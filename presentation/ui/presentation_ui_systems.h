#pragma once

namespace kestrune {

class SystemRegistry;

// The user interface's systems (menus, buttons, the level list) by their frame-order names.
void RegisterPresentationUiSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterPresentationUiComponents();

}  // namespace kestrune
