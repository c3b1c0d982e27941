#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Left untouched for autoResetTime seconds of real time after a press, the application reloads
// build index 0 and starts again at the first level. Times are real seconds since start-up,
// which the game's time scale does not slow.
class AutoReset : public AutoSystemData<AutoReset> {
  KESTRUNE_COMPONENT(AutoReset, AutoSystemData<AutoReset>)

 public:
  static void DescribeFields(engine::FieldSet<AutoReset>& f);

  float autoResetTime = 10;  // s of idle time after the last press; authored above 0 and finite
  bool hasInput = false;     // a pointer was pressed since the last check
  bool isResetting = false;  // the reset has been triggered
  bool isLoading = false;    // the reload has been asked for
  float lastInputTime = 0;   // s, real time of the last press
  float currentTime = 0;     // s, real time at the last check
  bool initialized = false;  // armed: set by a press, cleared by enabling and by blockers
};

// While enabled, keeps the first AutoReset disarmed (a film, a menu where waiting is normal).
class BlockAutoReset : public AutoSystemData<BlockAutoReset> {
  KESTRUNE_COMPONENT(BlockAutoReset, AutoSystemData<BlockAutoReset>)

 public:
  static void DescribeFields(engine::FieldSet<BlockAutoReset>&) {}

  // UpdateSystems 366.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// UpdateSystems 367: notes a pressed pointer on every AutoReset while a scene has an
// InputManager: the manager's, or any finger or mouse press the device reports, also one the
// user interface takes or one made while game input is off.
class AutoResetBlockWhenInputActiveSystem : public SimpleSystem<AutoReset> {
 public:
  void OnUpdateInstance(AutoReset& reset) override;
};

// UpdateSystems 368: disarms a freshly enabled AutoReset, arms on a press and triggers the
// reset in the first check with more than autoResetTime seconds since the last press.
class CheckForAutoResetSys : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// UpdateSystems 432, last of the frame: asks for the reload of build index 0 once per reset;
// every scene is replaced at the end of this frame.
class AutoResetLoadScene : public SimpleSystem<AutoReset> {
 public:
  void OnUpdateInstance(AutoReset& reset) override;
};

// Beside an AutoReset: while it resets, the user interface is asked for its loading state.
class ChangeUIStateWhenAutoResetting : public AutoSystemData<ChangeUIStateWhenAutoResetting> {
  KESTRUNE_COMPONENT(ChangeUIStateWhenAutoResetting, AutoSystemData<ChangeUIStateWhenAutoResetting>)

 public:
  static void DescribeFields(engine::FieldSet<ChangeUIStateWhenAutoResetting>& f);
  engine::Handle<engine::GameObject> uiLoadingState;

  // UISystemsGroup 19, every frame while resetting.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
