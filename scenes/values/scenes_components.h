#pragma once

namespace kestrune {

// The scene-flow value components, for scene files.
void RegisterScenesComponents();

}  // namespace kestrune
