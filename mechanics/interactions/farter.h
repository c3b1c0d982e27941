#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A character's farting toy: a tap raises `requested` for one frame, and the effect object it
// starts (particles and a sound that follow the character) is kept in `instance`.
class Farter : public AutoSystemData<Farter> {
  KESTRUNE_COMPONENT(Farter, AutoSystemData<Farter>)

 public:
  static void DescribeFields(engine::FieldSet<Farter>& f);
  bool requested = false;
  engine::Handle<engine::GameObject> instance;  // the running effect, or none

  // A request (re)starts the effect from the manager's fartInstantiator at the character; the
  // effect follows it and is removed once its particles have stopped and died out and its
  // sound has ended, never in the frame it was made.
  struct UpdateSys : SimpleSystem<Farter> {
    void OnUpdateInstance(Farter& farter) override;
  };
  // A disabled farter's effect is removed.
  struct ReactiveSys : ReactiveDisableSystem<Farter> {
    void OnDisable(Farter& farter) override;
  };
};

}  // namespace kestrune
