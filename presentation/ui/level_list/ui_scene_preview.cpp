/*
 * Switches each level item between its fixed picture and the live camera snapshot, in two steps.
 * Sys compares the item's address with the active scene's and enables one of the two images.
 * ApplyRenderTextureSys then reads the live image's enabled flag, which is the only link between
 * the steps, and gives that image the capture's texture and aspect ratio. Sys has to run first for
 * a newly live item to get its texture in the same frame.
 */
#include "presentation/ui/level_list/ui_scene_preview.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/raw_image.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/level_list/game_camera_texture_capture.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene_manager.h"

namespace kestrune {

void UIScenePreview::DescribeFields(engine::FieldSet<UIScenePreview>& f) {
  f.Add("previewStaticImageObject", &UIScenePreview::previewStaticImageObject)
      .Add("previewLiveImageObject", &UIScenePreview::previewLiveImageObject)
      .Add("gameCameraTextureCaptureObject", &UIScenePreview::gameCameraTextureCaptureObject)
      .Add("previewSprite", &UIScenePreview::previewSprite);
}

void UIScenePreview::Sys::OnUpdate() {
  // Without a manager the active address is NoAddress, so every item shows its fixed picture.
  const GameSceneManager* manager = FirstInstance<GameSceneManager>::Object();
  const EntryPointAddress active =
      manager ? GameSceneManagerUtils::GetActiveSceneEntryPointAddress(*manager) : EntryPointAddress::NoAddress;
  ForEach<UIScenePreview>([&](UIScenePreview& preview) {
    const auto* item = preview.GetComponent<EntryPointAddressComponent>();
    if (!item)
      throw std::runtime_error(
          fmt::format("UIScenePreview on '{}' has no EntryPointAddressComponent beside it", preview.name()));
    auto& still = UIActionTarget::RequireComponent<engine::Image>(preview, preview.previewStaticImageObject,
                                                                  "previewStaticImageObject");
    auto& live = UIActionTarget::RequireComponent<engine::RawImage>(preview, preview.previewLiveImageObject,
                                                                    "previewLiveImageObject");
    // Compared at each update, so a previewSprite assigned after the item was made still reaches
    // the image.
    if (!(still.sprite == preview.previewSprite)) still.sprite = preview.previewSprite;
    // An item without an address must not turn live when no scene is current.
    const bool isLive = active != EntryPointAddress::NoAddress && item->address == active;
    // The two flags must be opposites, so equality here means the still image is in the wrong
    // state: enabled while live, or disabled while not.
    if (still.enabled() == isLive) still.SetEnabled(!isLive);
    if (live.enabled() != isLive) live.SetEnabled(isLive);
  });
}

void UIScenePreview::ApplyRenderTextureSys::OnUpdate() {
  ForEach<UIScenePreview>([](UIScenePreview& preview) {
    auto& live = UIActionTarget::RequireComponent<engine::RawImage>(preview, preview.previewLiveImageObject,
                                                                    "previewLiveImageObject");
    // Ends the work for this item only, and before the capture is required, so an item that is not
    // live needs no capture object here.
    if (!live.enabled()) return;
    auto& capture = UIActionTarget::RequireComponent<GameCameraTextureCapture>(
        preview, preview.gameCameraTextureCaptureObject, "gameCameraTextureCaptureObject");
    auto* fitter = live.gameObject().GetComponent<engine::AspectRatioFitter>();
    if (!fitter)
      throw std::runtime_error(fmt::format("UIScenePreview on '{}': '{}' (previewLiveImageObject) carries no {}",
                                           preview.name(), live.name(), engine::AspectRatioFitter::kTypeName));
    // The texture is passed on even when it is null; the fitter then keeps its previous ratio, as
    // there is no size to divide.
    live.SetTexture(capture.renderTexture);
    // Both sizes are cast before dividing: 1920 by 1080 gives about 1.78, where whole-number
    // division would give 1.
    if (const auto& texture = capture.renderTexture)
      fitter->SetAspectRatio(static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
  });
}

template void engine::ComponentRegistry::Register<UIScenePreview>();
template void SystemRegistry::Register<UIScenePreview::Sys>(std::string_view);
template void SystemRegistry::Register<UIScenePreview::ApplyRenderTextureSys>(std::string_view);

}  // namespace kestrune
