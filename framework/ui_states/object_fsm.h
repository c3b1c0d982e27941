#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A state machine whose states are objects (user-interface screens): a change switches the old
// state object off and the new one on. targetState is the request; it is applied when it differs
// from currentState, so an authored targetState is entered in the machine's first frame.
class ObjectFSM : public AutoSystemData<ObjectFSM> {
  KESTRUNE_COMPONENT(ObjectFSM, AutoSystemData<ObjectFSM>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectFSM>& f);
  engine::Handle<engine::GameObject> currentState;
  engine::Handle<engine::GameObject> targetState;

  bool changeRequested() const { return targetState.get() != currentState.get(); }

  // UISystemsGroup 20: flags the state about to be left, while its object is still on.
  struct LeaveStateSys : SimpleSystem<ObjectFSM> {
    void OnUpdateInstance(ObjectFSM& machine) override;
  };
  // UISystemsGroup 21: switches the old state object off and the new one on.
  struct EnterStateSys : SimpleSystem<ObjectFSM> {
    void OnUpdateInstance(ObjectFSM& machine) override;
  };
};

// On a state object of an ObjectFSM: names the machine and carries the one-frame flags. entered
// lives from the change to UISystemsGroup 28; left stays set on the switched-off object until the
// state is entered again.
class ObjectFSMState : public AutoSystemData<ObjectFSMState> {
  KESTRUNE_COMPONENT(ObjectFSMState, AutoSystemData<ObjectFSMState>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectFSMState>& f);
  engine::Handle<engine::GameObject> fsmObject;
  bool entered = false;
  bool left = false;

  // UISystemsGroup 28.
  struct ResetStateSys : SimpleSystem<ObjectFSMState> {
    void OnUpdateInstance(ObjectFSMState& state) override { state.entered = state.left = false; }
  };
};

namespace ObjectFSMUtils {
// Requests stateObject on the machine its ObjectFSMState names. Throws when the object has no
// ObjectFSMState or its fsmObject carries no ObjectFSM.
void ChangeToState(engine::GameObject& stateObject);
}  // namespace ObjectFSMUtils

// Runs action(reaction) for every enabled T whose object's ObjectFSMState was entered this frame.
template <class T, class F>
void ForEachEnteredState(F&& action) {
  UpdateSystem::ForEach<T, ObjectFSMState>([&](T& reaction, ObjectFSMState& state) {
    if (state.entered) action(reaction);
  });
}

}  // namespace kestrune
