#include "framework/framework_systems.h"

#include "engine/core/component_registry.h"
#include "framework/analytics_start.h"
#include "framework/debug_output.h"
#include "framework/enable_disable_check.h"
#include "framework/game.h"
#include "framework/game_platform.h"
#include "framework/game_platform_override.h"
#include "framework/init_settings_systems.h"
#include "framework/layer_manager.h"
#include "framework/object_reference.h"
#include "framework/screen_manager.h"
#include "framework/set_speaker_mode.h"
#include "framework/sibling_index.h"
#include "framework/simple_screenshot.h"
#include "framework/todo.h"
#include "framework/physics_groups.h"
#include "framework/systems_pool.h"

namespace kestrune {

void RegisterFrameworkSystems(SystemRegistry& registry) {
  registry.Register<GamePlatform::Sys>("GamePlatform.Sys");
  registry.Register<GamePlatformOverride::Sys>("GamePlatformOverride.Sys");
  registry.Register<ScreenManager::Sys>("ScreenManager.Sys");
  registry.Register<SetSpeakerMode::Sys>("SetSpeakerMode.Sys");
  registry.Register<EnableDisableCheck::ResetSys>("EnableDisableCheck.ResetSys");
  registry.Register<Init_AudioSettingsSystem>("Init_AudioSettingsSystem");
  registry.Register<Init_QualitySettings>("Init_QualitySettings");
  registry.Register<LayerManager::ReactiveEnableSystem>("LayerManager.ReactiveEnableSystem");
  registry.Register<EnableDisableCheck::ReactiveEnableSys>("EnableDisableCheck.ReactiveEnableSys");
  registry.Register<EnableDisableCheck::ReactiveDisableSys>("EnableDisableCheck.ReactiveDisableSys");
  registry.RegisterGroup<FixedUpdateSystems>("FixedUpdateSystems");
  registry.RegisterGroup<LateFixedUpdateSystems>("LateFixedUpdateSystems");
  registry.RegisterGroup<FrameTickPhysicsSystems>("FrameTickPhysicsSystems");
}

void RegisterFrameworkComponents() {
  engine::ComponentRegistry::Register<Game>();
  engine::ComponentRegistry::Register<GameUpdate>();
  engine::ComponentRegistry::Register<GamePlatform>();
  engine::ComponentRegistry::Register<GamePlatformOverride>();
  engine::ComponentRegistry::Register<ScreenManager>();
  engine::ComponentRegistry::Register<SetSpeakerMode>();
  engine::ComponentRegistry::Register<LayerManager>();
  engine::ComponentRegistry::Register<AnalyticsStart>();
  engine::ComponentRegistry::Register<SiblingIndex>();
  engine::ComponentRegistry::Register<EnableDisableCheck>();
  engine::ComponentRegistry::Register<ObjectReference>();
  engine::ComponentRegistry::Register<DebugOutput>();
  engine::ComponentRegistry::Register<Todo>();
  engine::ComponentRegistry::Register<SimpleScreenshot>();
}

}  // namespace kestrune
