#include "app/game_registration.h"

#include "framework/system/framework_systems.h"
#include "presentation/presentation_systems.h"

namespace kestrune {

void RegisterGameTypes(SystemRegistry& registry) {
  RegisterFrameworkSystems(registry);
  RegisterPresentationSystems(registry);
  RegisterFrameworkComponents();
}

}  // namespace kestrune
