#pragma once

#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/game_object.h"
#include "lines/simulation/line_simulation.h"

namespace kestrune {

// The network the Fluid1DGroupTarget beside `user` names, or null while its targetGroup is not
// set. Throws when the object has no Fluid1DGroupTarget or the target carries no LineSimulation
// (scene faults; the running group logs them).
LineSimulation* TargetNetworkOf(const engine::Component& user, const char* neededBy);

// The root object the Fluid1DGroupTarget beside `user` names, or null while it is not set.
engine::GameObject* TargetGroupOf(const engine::Component& user, const char* neededBy);

// Every object carrying a LinePositions on root and its active descendants, depth first, parent
// before children; `out` is cleared first and reused.
void CollectLinePositionObjects(engine::GameObject& root, std::vector<engine::GameObject*>& out);

}  // namespace kestrune
