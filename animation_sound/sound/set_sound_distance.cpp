/*
 * Sizes the sound distance filter to the camera's view: a setter writes the radius of the first
 * filter from the viewport of the first camera group, so with several setters the last one updated
 * wins.
 */
#include "animation_sound/sound/set_sound_distance.h"

#include "animation_sound/sound/saturated_sound_distance_filter.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_group.h"

namespace kestrune {

void SetSoundDistance::DescribeFields(engine::FieldSet<SetSoundDistance>& f) {
  f.Add("normalizedHeight", &SetSoundDistance::normalizedHeight, {0, 1e4});
}

void SetSoundDistance::Sys::OnUpdateInstance(SetSoundDistance& setter) {
  SaturatedSoundDistanceFilter* filter = FirstInstance<SaturatedSoundDistanceFilter>::Object();
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  const CameraViewport* viewport = group ? group->viewport.get() : nullptr;
  if (!filter || !viewport) return;
  // The 0.5 turns the view height into a half height: height 20 with normalizedHeight 1.5 gives a
  // radius of 15.
  filter->maxDistanceFromCenter = setter.normalizedHeight * viewport->viewRect.rectangle.height * 0.5f;
}

template void engine::ComponentRegistry::Register<SetSoundDistance>();
template void SystemRegistry::Register<SetSoundDistance::Sys>(std::string_view);

}  // namespace kestrune
