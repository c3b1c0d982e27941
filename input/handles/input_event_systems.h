#pragma once

#include <vector>

#include "framework/system/update_system.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"

// The systems that turn the handles' state into events, copy them to the manager and to the
// targets, and call the pointer interfaces.

namespace kestrune {

// Over and out, down, pressed, up and click events of each handle.
class InputHandleGeneratePressedEventsSystem : public SimpleSystem<InputHandleEventGenerator> {
 public:
  void OnUpdateInstance(InputHandleEventGenerator& generator) override;
};

// One Touch event per object in a pressed handle's touch circle.
class InputHandleGenerateTouchEventsSystem : public SimpleSystem<InputHandleEventGenerator> {
 public:
  void OnUpdateInstance(InputHandleEventGenerator& generator) override;
};

class CopyEventsFromHandlesToManagerSystem : public SimpleSystem<InputManager> {
 public:
  void OnUpdateInstance(InputManager& manager) override;
};

// Each event with a target into every InputEventCollection on the target object itself.
class CopyEventsFromHandlesToTargetsSystem : public SimpleSystem<InputHandleEventGenerator> {
 public:
  void OnUpdateInstance(InputHandleEventGenerator& generator) override;

 private:
  std::vector<InputEventCollection*> collections_;  // reused for each target
};

// The manager's events, in order, as calls to the pointer interfaces of their targets.
class InputManagerSendInterfaceEventsSystem : public SimpleSystem<InputManager> {
 public:
  void OnUpdateInstance(InputManager& manager) override;
  InputEventData e;  // the event being sent
};

}  // namespace kestrune
