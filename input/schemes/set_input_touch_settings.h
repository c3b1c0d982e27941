#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "input/schemes/touch_settings.h"

namespace kestrune {

// A scene's touch-circle settings, written into the first input manager every frame.
class SetInputTouchSettings : public AutoSystemData<SetInputTouchSettings> {
  KESTRUNE_COMPONENT(SetInputTouchSettings, AutoSystemData<SetInputTouchSettings>)

 public:
  static void DescribeFields(engine::FieldSet<SetInputTouchSettings>& f);
  TouchSettings touchSettings;
  struct Sys : SimpleSystem<SetInputTouchSettings> {
    void OnUpdateInstance(SetInputTouchSettings& settings) override;
  };
};

// A scene's layer mask for pointer targets and touches, written into the first input manager
// every frame.
class SetInputTouchLayer : public AutoSystemData<SetInputTouchLayer> {
  KESTRUNE_COMPONENT(SetInputTouchLayer, AutoSystemData<SetInputTouchLayer>)

 public:
  static void DescribeFields(engine::FieldSet<SetInputTouchLayer>& f);
  LayerMask layerMask = kEverything;
  struct Sys : SimpleSystem<SetInputTouchLayer> {
    void OnUpdateInstance(SetInputTouchLayer& layer) override;
  };
};

// Marks a handle-like scene object whose position comes from its own transform.
class InputHandleTransformToPositionState : public AutoSystemData<InputHandleTransformToPositionState> {
  KESTRUNE_COMPONENT(InputHandleTransformToPositionState, AutoSystemData<InputHandleTransformToPositionState>)

 public:
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
