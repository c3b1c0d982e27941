#include "presentation/ui/presentation_ui_systems.h"

#include "framework/system/system_registry.h"

namespace kestrune {

// None of the user interface's systems is built yet: their places hold placeholders.
void RegisterPresentationUiSystems(SystemRegistry& /*registry*/) {}

}  // namespace kestrune
