/*
 * Describes the fields of the level preview component and instantiates its registration. It holds
 * data only; no system is defined here.
 */
#include "presentation/ui/ui_scene_preview.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"

namespace kestrune {

void UIScenePreview::DescribeFields(engine::FieldSet<UIScenePreview>& f) {
  // These strings name the fields, separately from the C++ member names.
  f.Add("previewStaticImageObject", &UIScenePreview::previewStaticImageObject)
      .Add("previewLiveImageObject", &UIScenePreview::previewLiveImageObject)
      .Add("gameCameraTextureCaptureObject", &UIScenePreview::gameCameraTextureCaptureObject)
      .Add("previewSprite", &UIScenePreview::previewSprite);
}

template void engine::ComponentRegistry::Register<UIScenePreview>();

}  // namespace kestrune
