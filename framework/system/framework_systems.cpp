#include "framework/system/framework_systems.h"

#include "engine/core/component_registry.h"
#include "engine/physics/physics_components.h"
#include "framework/platform/analytics_start.h"
#include "framework/system/component_fsm.h"
#include "framework/logging/debug_output.h"
#include "framework/frame_tick/delta_time_debug.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/instantiation/destroy_when_animation_finished.h"
#include "framework/system/enable_disable_check.h"
#include "framework/instantiation/fill_pool.h"
#include "framework/frame_tick/fps_manager.h"
#include "framework/frame_tick/frame_tick_debug.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/game.h"
#include "framework/platform/game_platform.h"
#include "framework/platform/game_platform_override.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_bool.h"
#include "framework/settings/game_settings_item_int.h"
#include "framework/settings/game_settings_item_string.h"
#include "framework/settings/game_settings_read_on_application_focus_change.h"
#include "framework/platform/init_settings_systems.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/platform/layer_manager.h"
#include "framework/settings/object_active_state_from_setting.h"
#include "framework/instantiation/object_reference.h"
#include "framework/frame_tick/physics_groups.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/platform/screen_manager.h"
#include "framework/platform/set_speaker_mode.h"
#include "framework/collections/sibling_index.h"
#include "framework/logging/simple_screenshot.h"
#include "framework/system/systems_pool.h"
#include "framework/frame_tick/time_manager.h"
#include "framework/logging/todo.h"

namespace kestrune {

void RegisterFrameworkSystems(SystemRegistry& registry) {
  registry.RegisterGroup<FixedUpdateSystems>("FixedUpdateSystems");
  registry.RegisterGroup<LateFixedUpdateSystems>("LateFixedUpdateSystems");
  registry.Register<GamePlatform::Sys>("GamePlatform.Sys");
  registry.Register<GamePlatformOverride::Sys>("GamePlatformOverride.Sys");
  registry.Register<GameSettingsItemBool::ReadSettingsSys>("GameSettingsItemBool.ReadSettingsSys");
  registry.Register<GameSettingsItemInt::ReadSettingsSys>("GameSettingsItemInt.ReadSettingsSys");
  registry.Register<GameSettingsItemString::ReadSettingsSys>("GameSettingsItemString.ReadSettingsSys");
  registry.Register<GameSettingsItem::ReadSettingsSys>("GameSettingsItem.ReadSettingsSys");
  registry.Register<InstantiatorComponent::Sys>("InstantiatorComponent.Sys");
  registry.Register<FillPool::Sys>("FillPool.Sys");
  registry.Register<ScreenManager::Sys>("ScreenManager.Sys");
  registry.Register<SetSpeakerMode::Sys>("SetSpeakerMode.Sys");
  registry.Register<DeltaTimeDebug::Sys>("DeltaTimeDebug.Sys");
  registry.Register<FrameTickDebugInputSystem>("FrameTickDebugInputSystem");
  registry.Register<FrameTickPrepareSystem>("FrameTickPrepareSystem");
  registry.Register<FrameTickDebug::Sys>("FrameTickDebug.Sys");
  registry.Register<FpsManager::Sys>("FpsManager.Sys");
  registry.Register<FrameTickProfileSystem>("FrameTickProfileSystem");
  registry.Register<TimeManagerSystem>("TimeManagerSystem");
  registry.RegisterGroup<FrameTickPhysicsSystems>("FrameTickPhysicsSystems");
  registry.Register<ComponentFSM::ChangeStateSys>("ComponentFSM.ChangeStateSys");
  registry.Register<DestroySystem_EndOfUpdate>("DestroySystem_EndOfUpdate");
  registry.Register<DestroyWhenAnimationFinishedSystem>("DestroyWhenAnimationFinishedSystem");
  registry.Register<ObjectActiveStateFromSetting::Sys>("ObjectActiveStateFromSetting.Sys");
  registry.Register<EnableDisableCheck::ResetSys>("EnableDisableCheck.ResetSys");
  registry.Register<GameSettingsItemBool::WriteSettingsSys>("GameSettingsItemBool.WriteSettingsSys");
  registry.Register<GameSettingsItemInt::WriteSettingsSys>("GameSettingsItemInt.WriteSettingsSys");
  registry.Register<GameSettingsItemString::WriteSettingsSys>("GameSettingsItemString.WriteSettingsSys");
  registry.Register<GameSettingsItem::WriteSettingsSys>("GameSettingsItem.WriteSettingsSys");
  registry.Register<Physics2DSimulateSystem>("Physics2DSimulateSystem");
  registry.Register<PrepareFixedUpdateSystem>("PrepareFixedUpdateSystem");
  registry.Register<PrepareFrameTickPhysicsSystem>("PrepareFrameTickPhysicsSystem");
  registry.Register<Init_AudioSettingsSystem>("Init_AudioSettingsSystem");
  registry.Register<Init_QualitySettings>("Init_QualitySettings");
  registry.Register<LayerManager::ReactiveEnableSystem>("LayerManager.ReactiveEnableSystem");
  registry.Register<EnableDisableCheck::ReactiveEnableSys>("EnableDisableCheck.ReactiveEnableSys");
  registry.Register<EnableDisableCheck::ReactiveDisableSys>("EnableDisableCheck.ReactiveDisableSys");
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
  engine::ComponentRegistry::Register<InstantiatorComponent>();
  engine::ComponentRegistry::Register<PoolInstantiatorComponent>();
  engine::ComponentRegistry::Register<BasicInstantiatorComponent>();
  engine::ComponentRegistry::Register<FillPool>();
  engine::ComponentRegistry::Register<DestroyState>();
  engine::ComponentRegistry::Register<DestroyWhenAnimationFinished>();
  engine::ComponentRegistry::Register<ComponentFSM>();
  engine::ComponentRegistry::Register<GameSettings>();
  engine::ComponentRegistry::Register<GameSettingsItem>();
  engine::ComponentRegistry::Register<GameSettingsItemBool>();
  engine::ComponentRegistry::Register<GameSettingsItemInt>();
  engine::ComponentRegistry::Register<GameSettingsItemString>();
  engine::ComponentRegistry::Register<GameSettingsReadOnApplicationFocusChange>();
  engine::ComponentRegistry::Register<ObjectActiveStateFromSetting>();
  engine::ComponentRegistry::Register<FrameTickManager>();
  engine::ComponentRegistry::Register<FpsManager>();
  engine::ComponentRegistry::Register<FrameTickDebug>();
  engine::ComponentRegistry::Register<DeltaTimeDebug>();
  engine::ComponentRegistry::Register<PhysicsManager>();
  engine::RegisterPhysics2DComponents();
}

}  // namespace kestrune
