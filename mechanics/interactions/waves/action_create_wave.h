#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The wave action: a request starts a wave over the action's target from its Position2D in the
// direction of its Direction2D; the action runs until the wave has emptied.
class Action_CreateWave : public AutoSystemData<Action_CreateWave> {
  KESTRUNE_COMPONENT(Action_CreateWave, AutoSystemData<Action_CreateWave>)

 public:
  static void DescribeFields(engine::FieldSet<Action_CreateWave>& f);
  engine::Handle<engine::GameObject> waveObject;  // carries the WaveComponent

  // Per action with its ActionState: Requested starts the wave once there is a target (else it
  // waits); Running turns Idle, one more finish, once the wave has no entries left.
  struct Sys : SimpleSystem<Action_CreateWave> {
    void OnUpdateInstance(Action_CreateWave& action) override;
  };
};

}  // namespace kestrune
