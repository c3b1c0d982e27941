#pragma once

#include "engine/platform/device.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Scene-wide: the platform the game runs on, refreshed every frame (UpdateSystems 1).
class GamePlatform : public AutoSystemData<GamePlatform> {
  KESTRUNE_COMPONENT(GamePlatform, AutoSystemData<GamePlatform>)

 public:
  engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer;

  struct Sys : SimpleSystem<GamePlatform> {
    void OnUpdateInstance(GamePlatform& p) override { p.platform = engine::Device::info().platform; }
  };
};

}  // namespace kestrune
