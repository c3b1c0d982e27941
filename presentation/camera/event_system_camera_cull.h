#pragma once

#include "framework/system/system_base.h"

namespace kestrune {

namespace engine {
class Camera;
}

// Widens tagged cameras (CameraCullingFixTag) while the engine culls and narrows them again
// before they draw. It lives in the camera-callback group, which is never run: registering it
// is what hooks it to every camera's callbacks.
class EventSystem_CameraCull : public SystemBase {
 public:
  ~EventSystem_CameraCull() override;
  void Register() override;
  void Unregister() override;

  static void PreCullAdjustFOV(engine::Camera& camera);
  static void PreRenderAdjustFOV(engine::Camera& camera);

 private:
  int preCull_ = 0, preRender_ = 0;
};

}  // namespace kestrune
