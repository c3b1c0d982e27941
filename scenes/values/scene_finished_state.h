#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// On a game scene's root object: the countdown from "finished" to the request to leave.
class SceneFinishedState : public AutoSystemData<SceneFinishedState> {
  KESTRUNE_COMPONENT(SceneFinishedState, AutoSystemData<SceneFinishedState>)

 public:
  static void DescribeFields(engine::FieldSet<SceneFinishedState>& f);
  bool waitingForFinish = false;
  float remainingDelay = 0;  // seconds of game time; the authored value is the scene's delay
};

}  // namespace kestrune
