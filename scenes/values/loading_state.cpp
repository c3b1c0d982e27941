/*
 * Returns the loading bar to zero when its object is enabled, and registers the loading types.
 */
#include "scenes/values/loading_state.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/enable_disable_check.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void LoadingProgress::ResetOnEnableSys::OnUpdate() {
  // Only objects with both components are visited, so a LoadingProgress without an
  // EnableDisableCheck keeps its value.
  ForEach<LoadingProgress, EnableDisableCheck>([](LoadingProgress& progress, EnableDisableCheck& check) {
    if (check.wasEnabled) progress.progress = 0;
  });
}

template void engine::ComponentRegistry::Register<LoadingState>();
template void engine::ComponentRegistry::Register<LoadingProgress>();
template void SystemRegistry::Register<LoadingProgress::ResetOnEnableSys>(std::string_view);

}  // namespace kestrune
