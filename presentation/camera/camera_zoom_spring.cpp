/*
 * Drives camera zoom from a damped spring in two stages: the spring state advances by the physics
 * step, and a blend of its last two positions is what gets drawn. CameraZoomSpring holds the
 * target and state. Its reset system must run before simulation for a fresh instance, since the
 * state starts at zoom 0. Interpolation then writes CameraRenderZoom, whose own system copies the
 * value into the CameraZoom of the referenced camera.
 */
#include "presentation/camera/camera_zoom_spring.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_zoom.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

void CameraZoomSpring::SpringSettings::DescribeFields(engine::FieldSet<SpringSettings>& f) {
  f.Add("spring", &SpringSettings::spring, {0, 1e6})
      .Add("dampingRatio", &SpringSettings::dampingRatio, {0, 1e3});
}

void CameraZoomSpring::DescribeFields(engine::FieldSet<CameraZoomSpring>& f) {
  f.Add("targetZoom", &CameraZoomSpring::targetZoom, {0, 1000})
      .Add("zoomSpringSettings", &CameraZoomSpring::zoomSpringSettings)
      .Add("requiresReset", &CameraZoomSpring::requiresReset);
}

void CameraZoomSpring::SpringState1D::ResetAtPosition(float p) {
  // Previous and current positions are set together, so Interpolate returns p for any t and no
  // blend from the old zoom shows.
  targetPos = pos = prevPos = p;
  vel = prevVel = 0;
}

void CameraZoomSpring::SpringState1D::Step(const SpringSettings& s, float dt) {
  // Saved before the early return, so a step with no time leaves both positions equal and
  // interpolation holds still.
  prevPos = pos;
  prevVel = vel;
  // Written as a negation so that a NaN step is rejected along with zero and negative ones.
  if (!(dt > 0)) return;
  const float k = s.spring, c = 2 * s.dampingRatio * std::sqrt(k);
  // Backward Euler: the new velocity solves v' = v + dt (-k (x + dt v' - target) - c v').
  const float offset = pos - targetPos;
  // With spring 100, ratio 1, dt 0.1, pos 1, target 2 and no velocity, c is 20, vel becomes 10 / 4
  // = 2.5 and pos 1.25.
  vel = (vel - dt * k * offset) / (1 + dt * c + dt * dt * k);
  pos += dt * vel;
}

void CameraZoomSpring::ResetIfNeededSys::OnUpdateInstance(CameraZoomSpring& s) {
  if (!s.requiresReset) return;
  s.zoomSpring.ResetAtPosition(s.targetZoom);
  s.requiresReset = false;
}

void CameraZoomSpring::SimulateSys::OnUpdateInstance(CameraZoomSpring& s) {
  // Copied at each step, so a changed targetZoom bends the motion already under way and keeps its
  // velocity.
  s.zoomSpring.targetPos = s.targetZoom;
  s.zoomSpring.Step(s.zoomSpringSettings, PhysicsTime::dt);
}

void CameraZoomSpring::InterpolateSys::OnUpdate() {
  const float t = PhysicsTime::interpolationLerp();
  ForEach<CameraZoomSpring, CameraRenderZoom>(
      [t](CameraZoomSpring& s, CameraRenderZoom& render) { render.zoom = s.zoomSpring.Interpolate(t); });
}

void CameraRenderZoom::Sys::OnUpdate() {
  ForEach<CameraRenderZoom, CameraReferenceObject>(
      [](CameraRenderZoom& render, CameraReferenceObject& reference) {
        engine::GameObject* camera = reference.targetCamera.get();
        if (!camera) return;  // nothing to act on this frame
        if (auto* zoom = camera->GetComponent<CameraZoom>()) zoom->zoom = render.zoom;
      });
}

template void engine::ComponentRegistry::Register<CameraZoomSpring>();
template void engine::ComponentRegistry::Register<CameraRenderZoom>();
template void SystemRegistry::Register<CameraZoomSpring::ResetIfNeededSys>(std::string_view);
template void SystemRegistry::Register<CameraZoomSpring::InterpolateSys>(std::string_view);
template void SystemRegistry::Register<CameraZoomSpring::SimulateSys>(std::string_view);
template void SystemRegistry::Register<CameraRenderZoom::Sys>(std::string_view);

}  // namespace kestrune
