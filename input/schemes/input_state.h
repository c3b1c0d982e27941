#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Whether pointers are over this object and whether one of them is pressed, summed up from the
// object's own InputEventCollection. The flags change only on this object's Over, Out, Up and
// Down events.
class InputState : public AutoSystemData<InputState> {
  KESTRUNE_COMPONENT(InputState, AutoSystemData<InputState>)

 public:
  std::vector<engine::Handle<engine::GameObject>> overHandles;
  bool isOver = false;
  bool isPressed = false;

  void Clear();
};

// UpdateSystems 57.
class InputStateUpdateSystem : public SimpleSystem<InputState> {
 public:
  void OnUpdateInstance(InputState& state) override;
};

// ReactiveSystems 8: a disabled state is over nothing and pressed by nothing.
class InputStateReactiveSys : public ReactiveDisableSystem<InputState> {
 public:
  void OnDisable(InputState& state) override {
    state.isOver = false;
    state.isPressed = false;
  }
};

// ReactiveSystems 31: clears the flags again and forgets the handles.
class InputStateReactiveSystem : public ReactiveDisableSystem<InputState> {
 public:
  void OnDisable(InputState& state) override { state.Clear(); }
};

}  // namespace kestrune
