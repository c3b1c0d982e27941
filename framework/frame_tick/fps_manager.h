#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Chooses the engine's target frame rate and vsync count: about `fps` of the frame-tick manager
// while a level is played with the limit on, else the display's full refresh rate.
class FpsManager : public AutoSystemData<FpsManager> {
  KESTRUNE_COMPONENT(FpsManager, AutoSystemData<FpsManager>)

 public:
  engine::Handle<engine::GameObject> ingameState;  // its own active flag: a level is played
  bool limitGameFps = false;
  int desiredFrameRate = 0;
  int targetFrameRate = 0;
  int vsyncCount = 0;
  int refreshRate = 0;  // Hz
  bool requireRefreshRateUpdate = true;

  static void DescribeFields(engine::FieldSet<FpsManager>& f);

  // Frame order 18; hands the result to the engine every frame.
  struct Sys : SimpleSystem<FpsManager> {
    void OnUpdateInstance(FpsManager& manager) override;
  };
};

}  // namespace kestrune
