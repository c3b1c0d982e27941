/*
 * Fills the two registries the framework relies on: systems go, with a name, into the registry
 * passed in, and component types into the engine's static one. No system is updated here. The two
 * lists belong together, since a per-instance system works on components of its type:
 * FrameTickPrepareSystem on FrameTickManager, DestroySystem_EndOfUpdate on DestroyState. A new
 * feature with both parts therefore needs a line in each function.
 */
#include "framework/framework_systems.h"

#include "engine/core/component_registry.h"
#include "engine/physics/physics_components.h"
#include "framework/analytics_start.h"
#include "framework/component_fsm.h"
#include "framework/debug_output.h"
#include "framework/delta_time_debug.h"
#include "framework/destroy_state.h"
#include "framework/destroy_when_animation_finished.h"
#include "framework/enable_disable_check.h"
#include "framework/fill_pool.h"
#include "framework/fps_manager.h"
#include "framework/frame_tick_debug.h"
#include "framework/frame_tick_manager.h"
#include "framework/game.h"
#include "framework/game_platform.h"
#include "framework/game_platform_override.h"
#include "framework/game_settings.h"
#include "framework/game_settings_item.h"
#include "framework/game_settings_item_bool.h"
#include "framework/game_settings_item_int.h"
#include "framework/game_settings_item_string.h"
#include "framework/game_settings_read_on_application_focus_change.h"
#include "framework/init_settings_systems.h"
#include "framework/instantiator_component.h"
#include "framework/layer_manager.h"
#include "framework/object_active_state_from_setting.h"
#include "framework/object_reference.h"
#include "framework/physics_groups.h"
#include "framework/physics_manager.h"
#include "framework/physics_time.h"
#include "framework/screen_manager.h"
#include "framework/set_speaker_mode.h"
#include "framework/sibling_index.h"
#include "framework/simple_screenshot.h"
#include "framework/systems_pool.h"
#include "framework/time_manager.h"
#include "framework/todo.h"

namespace kestrune {

// The compiler does not check the string against the type, so a rename must change both. A system
// nested in a component is named with a dot where C++ has two colons: GamePlatform::Sys becomes
// GamePlatform.Sys.
void RegisterFrameworkSystems(SystemRegistry& registry) {
  // These two groups open only when a PhysicsManager is in FixedUpdate mode; the frame-tick group
  // further down opens in the other mode, so a given mode never runs both kinds.
  registry.RegisterGroup<FixedUpdateSystems>("FixedUpdateSystems");
  registry.RegisterGroup<LateFixedUpdateSystems>("LateFixedUpdateSystems");
  registry.Register<GamePlatform::Sys>("GamePlatform.Sys");
  registry.Register<GamePlatformOverride::Sys>("GamePlatformOverride.Sys");
  // The four settings item types each have a read system here, a write system further down and a
  // component entry in the next function; a further type of this kind needs all three.
  registry.Register<GameSettingsItemBool::ReadSettingsSys>("GameSettingsItemBool.ReadSettingsSys");
  registry.Register<GameSettingsItemInt::ReadSettingsSys>("GameSettingsItemInt.ReadSettingsSys");
  registry.Register<GameSettingsItemString::ReadSettingsSys>("GameSettingsItemString.ReadSettingsSys");
  registry.Register<GameSettingsItem::ReadSettingsSys>("GameSettingsItem.ReadSettingsSys");
  registry.Register<InstantiatorComponent::Sys>("InstantiatorComponent.Sys");
  registry.Register<FillPool::Sys>("FillPool.Sys");
  registry.Register<ScreenManager::Sys>("ScreenManager.Sys");
  registry.Register<SetSpeakerMode::Sys>("SetSpeakerMode.Sys");
  registry.Register<DeltaTimeDebug::Sys>("DeltaTimeDebug.Sys");
  // The key system has to update before FrameTickPrepareSystem, or a step asked for with T would
  // wait for the next frame. Their frame orders are 15 and 16.
  registry.Register<FrameTickDebugInputSystem>("FrameTickDebugInputSystem");
  registry.Register<FrameTickPrepareSystem>("FrameTickPrepareSystem");
  registry.Register<FrameTickDebug::Sys>("FrameTickDebug.Sys");
  registry.Register<FpsManager::Sys>("FpsManager.Sys");
  registry.Register<FrameTickProfileSystem>("FrameTickProfileSystem");
  // Copies the manager's time, so it must update after the tick decision to publish this frame's
  // value.
  registry.Register<TimeManagerSystem>("TimeManagerSystem");
  // Opens only on tick frames, so it too depends on the decision having been made earlier in the
  // frame.
  registry.RegisterGroup<FrameTickPhysicsSystems>("FrameTickPhysicsSystems");
  registry.Register<ComponentFSM::ChangeStateSys>("ComponentFSM.ChangeStateSys");
  // Carries out the marks that MarkForDestroy sets, which by themselves destroy nothing.
  registry.Register<DestroySystem_EndOfUpdate>("DestroySystem_EndOfUpdate");
  registry.Register<DestroyWhenAnimationFinishedSystem>("DestroyWhenAnimationFinishedSystem");
  registry.Register<ObjectActiveStateFromSetting::Sys>("ObjectActiveStateFromSetting.Sys");
  registry.Register<EnableDisableCheck::ResetSys>("EnableDisableCheck.ResetSys");
  registry.Register<GameSettingsItemBool::WriteSettingsSys>("GameSettingsItemBool.WriteSettingsSys");
  registry.Register<GameSettingsItemInt::WriteSettingsSys>("GameSettingsItemInt.WriteSettingsSys");
  registry.Register<GameSettingsItemString::WriteSettingsSys>("GameSettingsItemString.WriteSettingsSys");
  registry.Register<GameSettingsItem::WriteSettingsSys>("GameSettingsItem.WriteSettingsSys");
  // The simulation uses PhysicsTime::dt, so one of the two prepare systems must update before it
  // in a step, whatever the order of these lines.
  registry.Register<Physics2DSimulateSystem>("Physics2DSimulateSystem");
  // SimulatePhysics asks the systems pool for this system and the next by these exact strings, so
  // a changed name has to change there too.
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
  // DestroyState is also added at run time, when MarkForDestroy meets an object without one.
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
  // The engine's 2D physics components are registered through its own function, not listed here by
  // type.
  engine::RegisterPhysics2DComponents();
}

}  // namespace kestrune
