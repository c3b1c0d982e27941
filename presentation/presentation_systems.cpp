#include "presentation/presentation_systems.h"

#include "framework/system/system_registry.h"
#include "presentation/event_system_camera_cull.h"

namespace kestrune {

void RegisterPresentationSystems(SystemRegistry& registry) {
  registry.Register<EventSystem_CameraCull>("EventSystem_CameraCull");
}

}  // namespace kestrune
