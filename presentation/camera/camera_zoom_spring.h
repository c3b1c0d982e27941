#pragma once

#include "framework/system/update_system.h"

namespace kestrune {

// Gameplay's zoom target, followed by a damped spring stepped with the physics.
class CameraZoomSpring : public AutoSystemData<CameraZoomSpring> {
  KESTRUNE_COMPONENT(CameraZoomSpring, AutoSystemData<CameraZoomSpring>)

 public:
  // Spring constant and damping ratio at mass 1. Until the shared spring utilities exist the
  // zoom carries its own: an implicit step, stable at any step length and, from a damping
  // ratio of 1, free of overshoot.
  struct SpringSettings {
    float spring = 100;
    float dampingRatio = 1;
    static void DescribeFields(engine::FieldSet<SpringSettings>& f);
  };
  struct SpringState1D {
    float targetPos = 0;
    float pos = 0, vel = 0;
    float prevPos = 0, prevVel = 0;
    void ResetAtPosition(float p);
    void Step(const SpringSettings& settings, float dt);
    // Between the previous and current position by `t` (0..1).
    float Interpolate(float t) const { return prevPos + (pos - prevPos) * t; }
  };

  static void DescribeFields(engine::FieldSet<CameraZoomSpring>& f);
  float targetZoom = 1;
  SpringSettings zoomSpringSettings;
  bool requiresReset = true;  // jump to the target at the next reset instead of springing
  SpringState1D zoomSpring;

  struct ResetIfNeededSys : SimpleSystem<CameraZoomSpring> {
    void OnUpdateInstance(CameraZoomSpring& s) override;
  };
  struct SimulateSys : SimpleSystem<CameraZoomSpring> {
    void OnUpdateInstance(CameraZoomSpring& s) override;
  };
  struct InterpolateSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// The zoom the camera draws with this frame; sits beside a CameraZoomSpring and a
// CameraReferenceObject naming the camera.
class CameraRenderZoom : public AutoSystemData<CameraRenderZoom> {
  KESTRUNE_COMPONENT(CameraRenderZoom, AutoSystemData<CameraRenderZoom>)

 public:
  float zoom = 1;
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
