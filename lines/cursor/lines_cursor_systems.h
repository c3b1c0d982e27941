#pragma once

namespace kestrune {

class SystemRegistry;

// The cursor pictures of the fluid line input: above both the lines and the cursor manager.
void RegisterLinesCursorSystems(SystemRegistry& registry);
void RegisterLinesCursorComponents();

}  // namespace kestrune
