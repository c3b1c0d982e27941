/*
 * Makes the user interface's systems and components known to the engine in two separate passes:
 * systems go into the registry passed in, components into the engine's component registry. Every
 * type whose system is registered here is also registered as a component, while a few components
 * have no system in the list. A new type with its own system therefore needs a line in both
 * functions. The cpp files of the types hold the explicit instantiations of Register for them.
 */
#include "presentation/ui/presentation_ui_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "presentation/ui/level_list/level_item_instantiator.h"
#include "presentation/ui/level_list/level_list_button_active_tracker.h"
#include "presentation/ui/level_list/pulsate_when_entry_point_is_current_scene.h"
#include "presentation/ui/level_list/game_camera_texture_capture.h"
#include "presentation/ui/buttons/ui_button_clicked_event.h"
#include "presentation/ui/buttons/ui_button_jump_to_scene_button.h"
#include "presentation/ui/buttons/ui_button_load_next_scene.h"
#include "presentation/ui/buttons/ui_button_load_scene.h"
#include "presentation/ui/buttons/ui_button_reset_all.h"
#include "presentation/ui/buttons/ui_button_select_language.h"
#include "presentation/ui/buttons/ui_button_set_progress.h"
#include "presentation/ui/buttons/ui_button_skip_current_scene.h"
#include "presentation/ui/buttons/ui_button_toggle_object_active.h"
#include "presentation/ui/buttons/ui_button_pressed_event.h"
#include "presentation/ui/buttons/ui_button_touched_event.h"
#include "presentation/ui/buttons/ui_button_unload.h"
#include "presentation/ui/buttons/ui_button_web_link.h"
#include "presentation/ui/loading/ui_loading_bar.h"
#include "presentation/ui/level_list/ui_scene_preview.h"
#include "presentation/ui/scroll/ui_scroll_content_horizontal_list_padding.h"
#include "presentation/ui/scroll/ui_scroll_indicator.h"
#include "presentation/ui/scroll/ui_scroll_is_dragging.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "presentation/ui/scroll/ui_scroll_on_enable.h"
#include "presentation/ui/scroll/ui_scroll_target_from_active_scene.h"
#include "presentation/ui/scroll/ui_scroll_target_from_slots.h"
#include "presentation/ui/loading/ui_state_loading.h"
#include "presentation/ui/toggles/ui_toggle_clicked_event.h"
#include "presentation/ui/toggles/ui_toggle_set_object_active.h"
#include "presentation/ui/toggles/ui_toggle_settings.h"
#include "presentation/ui/buttons/ui_touchable.h"
#include "presentation/ui/visibility/ui_enable_button_if_scene_loaded.h"
#include "presentation/ui/visibility/ui_enable_graphic_if_button_interactable.h"
#include "presentation/ui/visibility/ui_enable_object_in_platforms.h"
#include "presentation/ui/visibility/ui_graphic_color_from_location.h"
#include "presentation/ui/visibility/ui_use_hard_mask_on_platform.h"

namespace kestrune {

// Each system has its own line, so a type with two systems appears twice, as UIStateLoading and
// UIScenePreview do. Adding a second system to a type means adding a second line here.
void RegisterPresentationUiSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(UIToggle_SetObjectActive::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIToggle_Settings::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButton_SetProgress::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButton_WebLink::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButton_ResetAll::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButton_LoadNextScene::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButton_Unload::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButton_ToggleObjectActive::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButton_SkipCurrentScene::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButtonLoadScene::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButtonJumpToSceneButton::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIButtonSelectLanguage::Sys));
  // The loading screen needs both of its systems. Without this one, entering the state raises no
  // loadRequested; without the next, nothing hands over to the menu or the level after the load.
  registry.Register(KESTRUNE_SYSTEM(UIStateLoading::EnterStateSys));
  registry.Register(KESTRUNE_SYSTEM(UIStateLoading::ChangeStateIfFinishedSys));
  // The tracker below returns early while an instantiator beside it has wasInitialized false, so
  // without this system such a list would never have its items shown or hidden by progress.
  registry.Register(KESTRUNE_SYSTEM(LevelItemInstantiator::Sys));
  registry.Register(KESTRUNE_SYSTEM(LevelListButtonActiveTracker::Sys));
  // The order of these calls is not the frame order: this system has position 49 in
  // UISystemsGroup, yet stands before UIScenePreview::Sys at 46.
  registry.Register(KESTRUNE_SYSTEM(PulsateWhenEntryPointIsCurrentScene::Sys));
  // First half of the preview: it decides which image is enabled. The texture reaches the live
  // image only through ApplyRenderTextureSys, registered further down.
  registry.Register(KESTRUNE_SYSTEM(UIScenePreview::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollResetOnEnable::Sys));
  registry.Register(KESTRUNE_SYSTEM(UILockVerticalScrollVelocity::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollIsDragging::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollContentHorizontalListPadding::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIRebuildLayoutForScrollOnEnable::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollTargetFromSlots::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollTargetFromActiveScene::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollAutoMovementType::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollMoveToTarget::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIEnableButtonIfSceneLoaded::UpdateSys));
  // Only the Target type has a system; UIEnableObjectInPlatformsSettings is registered as a
  // component alone.
  registry.Register(KESTRUNE_SYSTEM(UIEnableObjectInPlatformsTarget::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIEnableGraphicIfButtonInteractable::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollIndicatorContainer::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScrollIndicatorStateToScale::Sys));
  registry.Register(KESTRUNE_SYSTEM(UILoadingBar::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIGraphicColorFromLocation::Sys));
  // The capture's renderTexture is what ApplyRenderTextureSys on the next line hands to the live
  // image.
  registry.Register(KESTRUNE_SYSTEM(GameCameraTextureCapture::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIScenePreview::ApplyRenderTextureSys));
  // UIGraphicColorFromLocation and UIEnableButtonIfSceneLoaded each have another system registered
  // above, and these lines do not replace it. UIUseHardMaskOnPlatform has just the reactive one.
  registry.Register(KESTRUNE_SYSTEM(UIGraphicColorFromLocation::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(UIEnableButtonIfSceneLoaded::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(UIUseHardMaskOnPlatform::ReactiveSys));
}

// A component is registered once, however many systems work on it. The order differs from that of
// the systems above, so compare the two lists by type name and not by position.
void RegisterPresentationUiComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // The four event types and UITouchable have no system of their own in the list above; they are
  // registered as components only.
  ComponentRegistry::Register<UIButtonClickedEvent>();
  ComponentRegistry::Register<UIToggleClickedEvent>();
  ComponentRegistry::Register<UIButtonTouchedEvent>();
  ComponentRegistry::Register<UIButtonPressedEvent>();
  ComponentRegistry::Register<UITouchable>();
  ComponentRegistry::Register<UIToggle_SetObjectActive>();
  ComponentRegistry::Register<UIToggle_Settings>();
  ComponentRegistry::Register<UIButton_SetProgress>();
  ComponentRegistry::Register<UIButton_WebLink>();
  ComponentRegistry::Register<UIButton_ResetAll>();
  ComponentRegistry::Register<UIButton_ToggleObjectActive>();
  ComponentRegistry::Register<UIButton_LoadNextScene>();
  ComponentRegistry::Register<UIButton_Unload>();
  ComponentRegistry::Register<UIButton_SkipCurrentScene>();
  ComponentRegistry::Register<UIButtonSelectLanguage>();
  // This single line serves both EnterStateSys and ChangeStateIfFinishedSys.
  ComponentRegistry::Register<UIStateLoading>();
  ComponentRegistry::Register<UILoadingBar>();
  ComponentRegistry::Register<UIScenePreview>();
  // UIScenePreview requires this component on its gameCameraTextureCaptureObject, and the menu
  // preparation during a load looks for it too.
  ComponentRegistry::Register<GameCameraTextureCapture>();
  ComponentRegistry::Register<UIScrollMoveToTarget>();
  ComponentRegistry::Register<UIButtonLoadScene>();
  ComponentRegistry::Register<UIButtonJumpToSceneButton>();
  ComponentRegistry::Register<LevelItemInstantiator>();
  ComponentRegistry::Register<LevelListButtonActiveTracker>();
  ComponentRegistry::Register<PulsateWhenEntryPointIsCurrentScene>();
  ComponentRegistry::Register<UIScrollResetOnEnable>();
  ComponentRegistry::Register<UILockVerticalScrollVelocity>();
  ComponentRegistry::Register<UIScrollIsDragging>();
  ComponentRegistry::Register<UIScrollContentHorizontalListPadding>();
  ComponentRegistry::Register<UIRebuildLayoutForScrollOnEnable>();
  ComponentRegistry::Register<UIScrollTargetFromSlots>();
  ComponentRegistry::Register<UIScrollTargetFromActiveScene>();
  ComponentRegistry::Register<UIScrollAutoMovementType>();
  ComponentRegistry::Register<UIScrollIndicatorContainer>();
  // Has no system of its own above, unlike UIScrollIndicatorContainer and
  // UIScrollIndicatorStateToScale around it.
  ComponentRegistry::Register<UIScrollIndicatorState>();
  ComponentRegistry::Register<UIScrollIndicatorStateToScale>();
  ComponentRegistry::Register<UIEnableButtonIfSceneLoaded>();
  ComponentRegistry::Register<UIEnableGraphicIfButtonInteractable>();
  ComponentRegistry::Register<UIEnableObjectInPlatformsSettings>();
  ComponentRegistry::Register<UIEnableObjectInPlatformsTarget>();
  ComponentRegistry::Register<UIUseHardMaskOnPlatform>();
  ComponentRegistry::Register<UIGraphicColorFromLocation>();
}

}  // namespace kestrune
