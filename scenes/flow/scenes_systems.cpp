#include "scenes/flow/scenes_systems.h"

#include "framework/system/system_registry.h"

namespace kestrune {

// None of the scene flow's systems is built yet: their places hold placeholders.
void RegisterScenesSystems(SystemRegistry& /*registry*/) {}

}  // namespace kestrune
