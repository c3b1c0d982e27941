#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A state of a ComponentFSM: a component on the machine's own object. States keep a link to
// the machine on their object when they need it.
class IState {
 public:
  virtual ~IState() = default;
  virtual void OnEnterState() = 0;
  virtual void OnExitState() = 0;
};

// A state machine whose states are other components of its object. A request is a write of
// nextState (the last one before the change counts); ChangeStateSys applies it once per frame,
// or a caller applies it now with ChangeStateNow. A state that is destroyed reads as none.
class ComponentFSM : public AutoSystemData<ComponentFSM>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(ComponentFSM, AutoSystemData<ComponentFSM>)

 public:
  IState* currentState() const { return current_.get(); }
  IState* previousState() const { return previous_.get(); }
  IState* nextState() const { return next_.get(); }
  // A state must be a component (of this machine's object); null stands for none.
  void SetCurrentState(IState* state) { current_ = StateRef::Of(state); }
  void SetPreviousState(IState* state) { previous_ = StateRef::Of(state); }
  void SetNextState(IState* state) { next_ = StateRef::Of(state); }
  // Game time (scaled) when the current state was entered, in seconds.
  float enterTime() const { return enterTime_; }
  void SetEnterTime(float time) { enterTime_ = time; }

  // The current state as a component, or null; for type checks by id (engine::Component::IsA),
  // which cost no RTTI search when they fail.
  const engine::Component* currentStateComponent() const { return current_.component.get(); }
  // Whether the current state is a T (its class or a subclass).
  template <class T>
  bool IsInState() const {
    static_assert(std::is_base_of_v<engine::Component, T>, "states are components");
    const engine::Component* state = currentStateComponent();
    return state && state->IsA(engine::typeIdOf<T>());
  }

  // The object's T, or null.
  template <class T>
  T* GetState() const {
    return gameObject().GetComponent<T>();
  }
  // Requests the object's T; an object without one requests none.
  template <class T>
  void SetStateByType() {
    static_assert(std::is_base_of_v<IState, T>, "a state type implements IState");
    SetNextState(GetState<T>());
  }

  // Exits the current state and enters the requested one, unless they are the same. A request
  // made by the exiting state wins; one made while entering waits for the next change.
  static void ChangeStateNow(ComponentFSM& machine);
  // Back to no state on the way into a pool: the current state exits, nothing is entered.
  void ResetForPooling() override;

  struct ChangeStateSys;

 private:
  // A state as a handle to its component plus the interface view of that same component; the
  // view is only handed out while the handle says the component lives.
  struct StateRef {
    engine::Handle<engine::Component> component;
    IState* state = nullptr;
    static StateRef Of(IState* state);
    IState* get() const { return component ? state : nullptr; }
  };

  StateRef current_, previous_, next_;
  float enterTime_ = 0;
};

struct ComponentFSM::ChangeStateSys : SimpleSystem<ComponentFSM> {
  void OnUpdateInstance(ComponentFSM& machine) override { ChangeStateNow(machine); }
};

}  // namespace kestrune
