#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/render/render_texture.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a CameraReferenceObject (the game camera) and an EnableDisableCheck: each time its
// object is enabled, renders the game camera once into a texture the size a level list item's
// picture has on the screen, for the running level's item to show.
class GameCameraTextureCapture : public AutoSystemData<GameCameraTextureCapture> {
  KESTRUNE_COMPONENT(GameCameraTextureCapture, AutoSystemData<GameCameraTextureCapture>)

 public:
  static void DescribeFields(engine::FieldSet<GameCameraTextureCapture>& f);

  engine::Handle<engine::GameObject> canvasObject;  // its rectangle's height is the unit of the sizes below
  float buttonWidth = 1024;  // the item's picture, canvas units
  float buttonHeight = 576;
  // The last snapshot: made by this component, replaced only when the size it needs changes, and
  // released with the component (a raw image that shows it shares it until it shows another).
  // RGBA: a one-channel texture would show the level in shades of red.
  std::shared_ptr<engine::RenderTexture> renderTexture;

  // The snapshot's size in pixels for an item of that size on a canvas `canvasHeight` units high
  // on a screen `screenHeight` pixels high; {0, 0} when that gives no picture (a canvas of no
  // height).
  static glm::ivec2 SnapshotSize(float buttonWidth, float buttonHeight, float canvasHeight, int screenHeight);
  // Renders the game camera into renderTexture now (remaking it when its size is not the needed
  // one) and leaves the camera's view as it was. Throws naming the missing reference or sibling.
  void Capture();
  // Makes renderTexture the size Capture needs now and, with a GL context, its frame buffer and
  // mipmap chain, so the first capture pays for neither (the first mipmap generation compiles
  // the driver's own shaders: a long frame). The loading screen does it ahead of the menu.
  void PrepareTexture();

  // UpdateSystems 423: a capture in the frame its object was enabled.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };

 private:
  // renderTexture of the needed size (remade when it differs); false: no picture at this size.
  bool EnsureTexture();
};

}  // namespace kestrune
