#pragma once

namespace kestrune::engine {

// Makes the physics component types known to scene files by name.
void RegisterPhysics2DComponents();

}  // namespace kestrune::engine
