#pragma once

#include "engine/core/objects/component.h"

namespace kestrune::engine {

// A component the engine calls every frame (Update, in the frame phase; LateUpdate, after every
// behaviour's Update and the resumable sequences) and every fixed step (FixedUpdate) while it is
// active and enabled, in the order the behaviours became enabled.
// Behaviours that became enabled during a pass join from the next pass on.
class Behaviour : public Component {
  KESTRUNE_COMPONENT(Behaviour, Component)

 public:
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

  static void RunUpdates();
  static void RunLateUpdates();
  static void RunFixedUpdates();

 protected:
  void OnEngineEnabledChanged(bool enabled) final;

 private:
  friend struct ActiveBehaviours;
  int activeIndex_ = -1;  // place in the list of active behaviours, -1 while not in it
};

}  // namespace kestrune::engine
