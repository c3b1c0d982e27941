#include "input/input_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "input/input_event_systems.h"
#include "input/input_handle_pipeline.h"
#include "input/intent_receiver.h"
#include "input/set_input_touch_settings.h"

namespace kestrune {

void RegisterInputSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(SetInputTouchSettings::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetInputTouchLayer::Sys));
  registry.Register(KESTRUNE_SYSTEM(InputEventCollectionCleanupSystem));
  registry.Register(KESTRUNE_SYSTEM(InputManagerCreateHandlesSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleFromDeviceSourceSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandlePrePositionSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleRaycastToPositionSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleTransformToPositionState::Sys));
  registry.Register(KESTRUNE_SYSTEM(InputHandlePositionSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandlePrePressStateSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandlePressStateFromDeviceSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandlePreparePressStateForDestroySystem));
  registry.Register(KESTRUNE_SYSTEM(CancelPressOverUISystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandlePressStateSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleRaycastToObjectSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleTouchSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleUISystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleGeneratePressedEventsSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleGenerateTouchEventsSystem));
  registry.Register(KESTRUNE_SYSTEM(InputHandleEventCollector::Sys));
  registry.Register(KESTRUNE_SYSTEM(CopyEventsFromHandlesToManagerSystem));
  registry.Register(KESTRUNE_SYSTEM(CopyEventsFromHandlesToTargetsSystem));
  registry.Register(KESTRUNE_SYSTEM(InputManagerSendInterfaceEventsSystem));
  registry.Register(KESTRUNE_SYSTEM(InputManagerDestroyHandlesSystem));
  registry.Register(KESTRUNE_SYSTEM(ReactiveInputEventCollectionCleanupSystem));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetInput));
}

void RegisterInputComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<InputManager>();
  ComponentRegistry::Register<InputEventCollection>();
  ComponentRegistry::Register<InputHandleEventCollector>();
  ComponentRegistry::Register<InputRedirect>();
  ComponentRegistry::Register<SetInputTouchSettings>();
  ComponentRegistry::Register<SetInputTouchLayer>();
  ComponentRegistry::Register<InputHandleTransformToPositionState>();
  ComponentRegistry::Register<IntentReceiver>();
}

}  // namespace kestrune
