#pragma once

namespace kestrune {

class SystemRegistry;

// The mouse cursor and the quit button: systems by their frame-order names, and component types.
void RegisterCursorSystems(SystemRegistry& registry);
void RegisterCursorComponents();

}  // namespace kestrune
