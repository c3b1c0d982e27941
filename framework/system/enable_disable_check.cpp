/*
 * Registers the component that holds the one-frame enable and disable flags, with its three
 * systems: two that set one flag each and one that clears both.
 */
#include "framework/system/enable_disable_check.h"

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"

namespace kestrune {

template void engine::ComponentRegistry::Register<EnableDisableCheck>();
template void SystemRegistry::Register<EnableDisableCheck::ResetSys>(std::string_view);
template void SystemRegistry::Register<EnableDisableCheck::ReactiveEnableSys>(std::string_view);
template void SystemRegistry::Register<EnableDisableCheck::ReactiveDisableSys>(std::string_view);

}  // namespace kestrune
