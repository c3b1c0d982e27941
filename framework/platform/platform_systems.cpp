/*
 * Gathers the registrations of the platform code in two functions, one for systems and one for
 * components. Systems go into the registry that is passed in, components into the engine's static
 * one.
 */
#include "engine/core/objects/component_registry.h"
#include "framework/platform/analytics_start.h"
#include "framework/platform/game_platform.h"
#include "framework/platform/game_platform_override.h"
#include "framework/platform/init_settings_systems.h"
#include "framework/platform/layer_manager.h"
#include "framework/platform/screen_manager.h"
#include "framework/platform/set_speaker_mode.h"
#include "framework/system/framework_systems.h"
#include "framework/system/system_registry.h"

namespace kestrune {

// A new system needs a line here as well as an explicit Register instantiation, like those at the
// end of the platform sources.
void RegisterPlatformSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(GamePlatform::Sys));
  registry.Register(KESTRUNE_SYSTEM(GamePlatformOverride::Sys));
  registry.Register(KESTRUNE_SYSTEM(ScreenManager::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetSpeakerMode::Sys));
  registry.Register(KESTRUNE_SYSTEM(Init_AudioSettingsSystem));
  registry.Register(KESTRUNE_SYSTEM(Init_QualitySettings));
  registry.Register(KESTRUNE_SYSTEM(LayerManager::ReactiveEnableSystem));
}

// AnalyticsStart appears only in this list because it has no system and does its work in its own
// Start.
void RegisterPlatformComponents() {
  engine::ComponentRegistry::Register<GamePlatform>();
  engine::ComponentRegistry::Register<GamePlatformOverride>();
  engine::ComponentRegistry::Register<ScreenManager>();
  engine::ComponentRegistry::Register<SetSpeakerMode>();
  engine::ComponentRegistry::Register<LayerManager>();
  engine::ComponentRegistry::Register<AnalyticsStart>();
}

}  // namespace kestrune
