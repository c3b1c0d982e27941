#pragma once

#include "engine/platform/device.h"
#include "framework/system/all_instances.h"
#include "framework/platform/game_platform.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On the GamePlatform's object: the platform to act as while running in the editor
// (UpdateSystems 2, after the refresh).
class GamePlatformOverride : public AutoSystemData<GamePlatformOverride> {
  KESTRUNE_COMPONENT(GamePlatformOverride, AutoSystemData<GamePlatformOverride>)

 public:
  engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxEditor;

  static void DescribeFields(engine::FieldSet<GamePlatformOverride>& f);

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
