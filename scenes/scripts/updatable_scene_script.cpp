/*
 * Instantiates the registration of the system that calls OnUpdate on the scene scripts.
 */
#include "scenes/scripts/updatable_scene_script.h"

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"

namespace kestrune {

template void SystemRegistry::Register<UpdateSceneScriptsSystem>(std::string_view);

}  // namespace kestrune
