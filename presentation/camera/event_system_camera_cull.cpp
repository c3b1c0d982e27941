/*
 * Changes the orthographic size of tagged cameras for the span between the engine's pre-cull and
 * pre-render callbacks. Register hooks two static functions and keeps their handles, the first
 * adds the tag's offset, and the second takes it off again.
 */
#include "presentation/camera/event_system_camera_cull.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/render/camera.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_culling_fix_tag.h"

namespace kestrune {

void CameraCullingFixTag::DescribeFields(engine::FieldSet<CameraCullingFixTag>& f) {
  f.Add("orthoSizeOffset", &CameraCullingFixTag::orthoSizeOffset, {-1e4, 1e4});
}

EventSystem_CameraCull::~EventSystem_CameraCull() {
  // The callbacks are static functions held by the engine, so they would go on adjusting cameras
  // after this object is gone.
  if (IsRegistered()) Unregister();
}

void EventSystem_CameraCull::Register() {
  SystemBase::Register();
  // A nonzero handle means already hooked; a second hook would apply the offset twice.
  if (!preCull_) preCull_ = engine::Camera::AddPreCullCallback(&PreCullAdjustFOV);
  if (!preRender_) preRender_ = engine::Camera::AddPreRenderCallback(&PreRenderAdjustFOV);
}

void EventSystem_CameraCull::Unregister() {
  SystemBase::Unregister();
  engine::Camera::RemoveCallback(preCull_);
  engine::Camera::RemoveCallback(preRender_);
  // Zeroed so that a later Register hooks the callbacks again.
  preCull_ = preRender_ = 0;
}

void EventSystem_CameraCull::PreCullAdjustFOV(engine::Camera& camera) {
  if (auto* tag = camera.GetComponent<CameraCullingFixTag>()) {
    camera.orthographicSize += tag->orthoSizeOffset;
    camera.ResetWorldToCameraMatrix();
    camera.ResetProjectionMatrix();
  }
}

void EventSystem_CameraCull::PreRenderAdjustFOV(engine::Camera& camera) {
  // Must subtract exactly what pre-cull added: size 5 with offset 2 culls at 7 and returns to 5.
  if (auto* tag = camera.GetComponent<CameraCullingFixTag>()) camera.orthographicSize -= tag->orthoSizeOffset;
}

template void engine::ComponentRegistry::Register<CameraCullingFixTag>();
template void SystemRegistry::Register<EventSystem_CameraCull>(std::string_view);

}  // namespace kestrune
