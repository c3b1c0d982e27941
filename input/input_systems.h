#pragma once

#include <string>
#include <vector>

namespace kestrune {

class SystemRegistry;

// The input systems by their frame-order names, and the input component types for scene files.
void RegisterInputSystems(SystemRegistry& registry);
void RegisterInputComponents();

// The input block of the frame by frame-order name, in the order the frame runs it: from the
// device's pointers to positions, presses, targets, touch circles and events, their copies to the
// manager and the targets, the interface calls and the handles' return. RegisterInputSystems
// registers these and the block's two resets (the reactive cleanup and the scene-restore reset).
const std::vector<std::string>& InputBlockSystemNames();

}  // namespace kestrune
