#pragma once

#include "engine/core/field_set.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// On a level list item: shows the level's fixed picture, or the live snapshot of the game camera
// when the item's level is the one running.
class UIScenePreview : public AutoSystemData<UIScenePreview> {
  KESTRUNE_COMPONENT(UIScenePreview, AutoSystemData<UIScenePreview>)

 public:
  static void DescribeFields(engine::FieldSet<UIScenePreview>& f);

  engine::Handle<engine::GameObject> previewStaticImageObject;        // carries an Image
  engine::Handle<engine::GameObject> previewLiveImageObject;          // a raw image and aspect fitter
  engine::Handle<engine::GameObject> gameCameraTextureCaptureObject;  // carries the capture
  engine::SpriteRef previewSprite;  // the level's fixed picture, set by the list builder
};

}  // namespace kestrune
