#include "presentation/ui/level_list/game_camera_texture_capture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/ui/layout/rect_transform.h"
#include "framework/system/enable_disable_check.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_zoom.h"
#include "presentation/camera/game_camera_manager.h"
#include "presentation/ui/buttons/ui_action_target.h"

namespace kestrune {

namespace {
// Gives the camera back its view however the render ends.
struct CameraViewGuard {
  engine::Camera& camera;
  float orthographicSize;
  std::shared_ptr<engine::RenderTexture> targetTexture;
  ~CameraViewGuard() {
    camera.orthographicSize = orthographicSize;
    camera.targetTexture = std::move(targetTexture);
  }
};
}  // namespace

void GameCameraTextureCapture::DescribeFields(engine::FieldSet<GameCameraTextureCapture>& f) {
  f.Add("canvasObject", &GameCameraTextureCapture::canvasObject)
      .Add("buttonWidth", &GameCameraTextureCapture::buttonWidth, {1, 1e5})
      .Add("buttonHeight", &GameCameraTextureCapture::buttonHeight, {1, 1e5});
}

glm::ivec2 GameCameraTextureCapture::SnapshotSize(float buttonWidth, float buttonHeight, float canvasHeight,
                                                  int screenHeight) {
  if (!(canvasHeight > 0) || !std::isfinite(canvasHeight) || screenHeight <= 0) return {0, 0};
  const float aspect = buttonWidth / buttonHeight;
  // Halves to the even neighbour.
  const float height = std::nearbyint(buttonHeight / canvasHeight * static_cast<float>(screenHeight));
  const float width = std::nearbyint(aspect * height);
  if (!(height >= 1 && width >= 1)) return {0, 0};
  // Beyond any texture either way; kept within int.
  constexpr float kBeyond = 1e9f;
  return {static_cast<int>(std::min(width, kBeyond)), static_cast<int>(std::min(height, kBeyond))};
}

void GameCameraTextureCapture::Capture() {
  const CameraReferenceObject* reference = GetComponent<CameraReferenceObject>();
  if (!reference)
    throw std::runtime_error(
        fmt::format("GameCameraTextureCapture on '{}' has no CameraReferenceObject beside it", name()));
  auto& manager = UIActionTarget::RequireComponent<GameCameraManager>(*this, reference->targetCamera, "targetCamera");
  auto& zoom = UIActionTarget::RequireComponent<CameraZoom>(*this, reference->targetCamera, "targetCamera");
  engine::Camera* camera = manager.cam.get();
  if (!camera)
    throw engine::MissingReferenceError(
        fmt::format("GameCameraTextureCapture on '{}': the GameCameraManager on '{}' has no cam", name(),
                    manager.name()));
  if (!EnsureTexture()) return;  // no picture at this size: the preview stays as it was

  // The snapshot's half height is the view's times baseZoom / aspect (the floor on baseZoom is the
  // one the orthographic size from the zoom uses).
  const float k = (buttonWidth / buttonHeight) / std::max(0.01f, zoom.baseZoom);
  CameraViewGuard restore{*camera, camera->orthographicSize, camera->targetTexture};
  camera->orthographicSize = restore.orthographicSize / k;
  camera->targetTexture = renderTexture;
  camera->Render();
}

void GameCameraTextureCapture::PrepareTexture() {
  if (!EnsureTexture() || !engine::GlContext::available()) return;
  renderTexture->BindAsTarget();
  renderTexture->EndDrawing();
}

bool GameCameraTextureCapture::EnsureTexture() {
  engine::GameObject& canvas = UIActionTarget::Require(*this, canvasObject, "canvasObject");
  const glm::ivec2 size = SnapshotSize(buttonWidth, buttonHeight, engine::RectTransform::SizeOf(canvas).y,
                                      engine::Device::info().screenHeight);
  if (size.x == 0) return false;
  if (size.x > engine::RenderTexture::kMaxSide || size.y > engine::RenderTexture::kMaxSide)
    throw std::runtime_error(fmt::format(
        "GameCameraTextureCapture on '{}': a snapshot of {} x {} pixels (buttonWidth {}, buttonHeight {}) is beyond "
        "{} per side",
        name(), size.x, size.y, buttonWidth, buttonHeight, engine::RenderTexture::kMaxSide));
  if (!renderTexture || renderTexture->width() != size.x || renderTexture->height() != size.y)
    renderTexture = engine::RenderTexture::Create(size.x, size.y, {true, engine::FilterMode::Trilinear});
  return true;
}

void GameCameraTextureCapture::Sys::OnUpdate() {
  ForEach<GameCameraTextureCapture, EnableDisableCheck>(
      [](GameCameraTextureCapture& capture, const EnableDisableCheck& check) {
        if (check.wasEnabled) capture.Capture();
      });
}

template void engine::ComponentRegistry::Register<GameCameraTextureCapture>();
template void SystemRegistry::Register<GameCameraTextureCapture::Sys>(std::string_view);

}  // namespace kestrune
