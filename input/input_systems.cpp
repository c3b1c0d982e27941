/*
 * Registers the input systems and component types and supplies the names of the input block.
 * InputBlock is one list with two uses: given a registry it registers its systems, given null it
 * only collects their names, so InputBlockSystemNames and RegisterInputSystems stay in step. The
 * systems outside the block are registered one by one after it. RegisterInputComponents is
 * independent of both.
 */
#include "input/input_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "input/intents/button_click_state.h"
#include "input/schemes/change_state_on_click.h"
#include "input/intents/click_triggers.h"
#include "input/schemes/enter_state_input_enabled.h"
#include "input/grabbing/grabbable.h"
#include "input/handles/input_event_systems.h"
#include "input/schemes/input_feedback.h"
#include "input/handles/input_handle_pipeline.h"
#include "input/handles/input_list_2d.h"
#include "input/handles/pointer_marks.h"
#include "input/schemes/input_scheme.h"
#include "input/schemes/input_state.h"
#include "input/intents/intent_receiver.h"
#include "input/grabbing/physical_grabbable.h"
#include "input/schemes/set_input_touch_settings.h"

namespace kestrune {

namespace {

// Walks the input block in frame order, registering each system (unless the registry is null)
// and keeping its name, so the registration and the list of names are one list.
class InputBlock {
 public:
  // The constructor does all the work, and the order of its calls becomes the order of names,
  // which InputBlockSystemNames hands out as the frame order. A new system therefore belongs at
  // the point where it has to run, not at the end.
  explicit InputBlock(SystemRegistry* registry) : registry_(registry) {
    Add(KESTRUNE_SYSTEM(SetInputTouchSettings::Sys));
    Add(KESTRUNE_SYSTEM(SetInputTouchLayer::Sys));
    Add(KESTRUNE_SYSTEM(InputEventCollectionCleanupSystem));
    Add(KESTRUNE_SYSTEM(InputManagerCreateHandlesSystem));
    Add(KESTRUNE_SYSTEM(InputHandleFromDeviceSourceSystem));
    Add(KESTRUNE_SYSTEM(InputHandlePrePositionSystem));
    Add(KESTRUNE_SYSTEM(InputHandleRaycastToPositionSystem));
    Add(KESTRUNE_SYSTEM(InputHandleTransformToPositionState::Sys));
    Add(KESTRUNE_SYSTEM(InputHandlePositionSystem));
    Add(KESTRUNE_SYSTEM(InputHandlePrePressStateSystem));
    Add(KESTRUNE_SYSTEM(InputHandlePressStateFromDeviceSystem));
    Add(KESTRUNE_SYSTEM(InputHandlePreparePressStateForDestroySystem));
    Add(KESTRUNE_SYSTEM(CancelPressOverUISystem));
    Add(KESTRUNE_SYSTEM(InputHandlePressStateSystem));
    Add(KESTRUNE_SYSTEM(InputHandleRaycastToObjectSystem));
    Add(KESTRUNE_SYSTEM(InputHandleTouchSystem));
    Add(KESTRUNE_SYSTEM(InputHandleUISystem));
    Add(KESTRUNE_SYSTEM(InputHandleGeneratePressedEventsSystem));
    Add(KESTRUNE_SYSTEM(InputHandleGenerateGrabEventsSystem));
    Add(KESTRUNE_SYSTEM(InputHandleGenerateTouchEventsSystem));
    Add(KESTRUNE_SYSTEM(InputHandleEventCollector::Sys));
    // Events reach the manager and the targets before the interface calls that follow, so these
    // two copies must stay behind the systems that generate and collect the events.
    Add(KESTRUNE_SYSTEM(CopyEventsFromHandlesToManagerSystem));
    Add(KESTRUNE_SYSTEM(CopyEventsFromHandlesToTargetsSystem));
    Add(KESTRUNE_SYSTEM(InputManagerSendInterfaceEventsSystem));
    Add(KESTRUNE_SYSTEM(UpdateGrabbableSystem));
    Add(KESTRUNE_SYSTEM(UpdateGrabbableGroupSystem));
    Add(KESTRUNE_SYSTEM(PhysicsGrabbableSystem));
    Add(KESTRUNE_SYSTEM(CleanupReleasedGrabbablesSystem));
    Add(KESTRUNE_SYSTEM(ResetGrabbedStateAfterRelease));
    // The handles' return closes the block; placed earlier, it could take handles away from
    // systems that still work on them in this frame.
    Add(KESTRUNE_SYSTEM(InputManagerDestroyHandlesSystem));
  }
  std::vector<std::string> names;

 private:
  // T is deduced from the key, so systems of unrelated types can share one list while names keeps
  // only strings.
  template <class T>
  void Add(const SystemKey<T>& key) {
    if (registry_) registry_->Register(key);
    // Stored as a std::string, so the list owns its text and does not depend on the key, which is
    // gone after the call.
    names.push_back(key.name);
  }
  // Not owned; null when only the names are wanted.
  SystemRegistry* registry_;
};

}  // namespace

const std::vector<std::string>& InputBlockSystemNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The null registry means that asking for the names registers nothing.
  static const std::vector<std::string> names = InputBlock(nullptr).names;
  return names;
}

void RegisterInputSystems(SystemRegistry& registry) {
  // The temporary exists for its constructor's effect and is dropped at the semicolon, names
  // included. The braces matter: with parentheses the line would declare a reference called
  // registry instead of building a block.
  InputBlock{&registry};
  // Systems registered directly from here on do not appear in InputBlockSystemNames.
  registry.Register(KESTRUNE_SYSTEM(ReactiveInputEventCollectionCleanupSystem));
  registry.Register(KESTRUNE_SYSTEM(ReactiveCleanupReleasedGrabbablesSystem));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetInput));
  registry.Register(KESTRUNE_SYSTEM(ClickButtonWithKeyboard::Sys));
  registry.Register(KESTRUNE_SYSTEM(ClickButtonDebugKeySequence::Sys));
  registry.Register(KESTRUNE_SYSTEM(TouchDebugInput::Sys));
  registry.Register(KESTRUNE_SYSTEM(ChangeStateOnClick::Sys));
  registry.Register(KESTRUNE_SYSTEM(EnterState_InputEnabled::Sys));
  // Clears the clicked flags that the click triggers set. It has to run after the systems that
  // read them, or a click would vanish before it was seen.
  registry.Register(KESTRUNE_SYSTEM(ButtonClickState::ResetSys));
  registry.Register(KESTRUNE_SYSTEM(InputSchemeSystem));
  registry.Register(KESTRUNE_SYSTEM(InputStateUpdateSystem));
  registry.Register(KESTRUNE_SYSTEM(InputStateReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(InputStateReactiveSystem));
  registry.Register(KESTRUNE_SYSTEM(InputFeedbackUpdateSystem));
  registry.Register(KESTRUNE_SYSTEM(InputFeedbackReactiveSystem));
  registry.Register(KESTRUNE_SYSTEM(InputList2D::ClearSys));
  registry.Register(KESTRUNE_SYSTEM(InputList_MouseInput::Sys));
  registry.Register(KESTRUNE_SYSTEM(InputList_ArtificialInputs::Sys));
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
  // The three triggers registered next act only on objects that also hold a ButtonClickState,
  // because their systems iterate the two as a pair.
  ComponentRegistry::Register<ButtonClickState>();
  ComponentRegistry::Register<ClickButtonWithKeyboard>();
  ComponentRegistry::Register<ClickButtonDebugKeySequence>();
  ComponentRegistry::Register<TouchDebugInput>();
  ComponentRegistry::Register<ChangeStateOnClick>();
  ComponentRegistry::Register<EnterState_InputEnabled>();
  ComponentRegistry::Register<Grabbable>();
  ComponentRegistry::Register<GrabbableGroup>();
  ComponentRegistry::Register<PhysicalGrabbable>();
  ComponentRegistry::Register<InputEventSource>();
  ComponentRegistry::Register<InputState>();
  ComponentRegistry::Register<InputFeedback>();
  ComponentRegistry::Register<InputList2D>();
  ComponentRegistry::Register<InputList_MouseInput>();
  ComponentRegistry::Register<InputList_ArtificialInputs>();
  // The Register instantiation used here stands at the end of pointer_marks.cpp.
  ComponentRegistry::Register<PointerMarks>();
}

}  // namespace kestrune
