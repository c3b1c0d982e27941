#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/render/sprite.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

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

  // UISystemsGroup 46: the static image shows previewSprite; of the static image and the live
  // raw image only the live one is enabled, and only on the item whose address is the current
  // game scene's (none is live while no scene is current).
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
  // UpdateSystems 424: an enabled live raw image shows the capture's texture, and the aspect
  // fitter beside it takes the texture's width / height.
  struct ApplyRenderTextureSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
