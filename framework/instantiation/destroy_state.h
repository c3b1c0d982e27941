#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Destruction deferred to one place near the end of the frame's game logic: until then a
// marked object takes part in the frame like any other, and systems may test willBeDestroyed
// to skip it. An object released through a pool has the mark cleared on its way back.
class DestroyState : public AutoSystemData<DestroyState> {
  KESTRUNE_COMPONENT(DestroyState, AutoSystemData<DestroyState>)

 public:
  bool willBeDestroyed = false;
};

struct DestroyStateUtils {
  // Adds a DestroyState when the object has none.
  static void MarkForDestroy(engine::GameObject& object);
};

// Carries the marks out: through the object's instantiator when it has one, else (also when its
// instantiator is gone, with a warning) the engine destroys the object at the end of the frame.
class DestroySystem_EndOfUpdate : public SimpleSystem<DestroyState> {
 public:
  void OnUpdateInstance(DestroyState& state) override;
};

}  // namespace kestrune
