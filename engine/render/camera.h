#pragma once

#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/files/color.h"
#include "engine/core/objects/component.h"
#include "engine/platform/enum_names.h"
#include "engine/core/files/field_set.h"

namespace kestrune::engine {

class RenderTexture;

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Nothing };

// How a camera orders the opaque part of its draw list. The draw list sorts every renderer by
// sorting layer, order and distance as blended geometry, so the mode is kept for the game to set
// and read; no mode changes that order.
enum class OpaqueSortMode { Default, FrontToBack, NoDistanceSort };

// An orthographic camera. It looks along its object's forward (+z at no rotation) and shows
// `orthographicSize` world units above and below its centre, as much sideways as the aspect of
// its pixel rectangle gives. Matrices follow the fields every time they are asked for.
class Camera : public Component {
  KESTRUNE_COMPONENT(Camera, Component)

 public:
  ~Camera() override;
  static void DescribeFields(FieldSet<Camera>& f);

  float orthographicSize = 5;
  static constexpr float kMinOrthographicSize = 1e-3f;  // world units; smaller sizes are refused
  static constexpr float kMinClipDepth = 1e-3f;         // far - near, at least
  glm::vec4 rect{0, 0, 1, 1};  // viewport on the target, 0..1: x, y (from the bottom-left), width, height
  Color backgroundColor{0.53f, 0.75f, 0.86f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;                  // cameras draw in ascending depth
  std::uint32_t cullingMask = ~0u;  // bit n: objects of layer n are drawn
  float nearClipPlane = -1000;      // distances along forward that are drawn
  float farClipPlane = 1000;
  std::shared_ptr<RenderTexture> targetTexture;  // none: the screen
  OpaqueSortMode opaqueSortMode = OpaqueSortMode::Default;

  // The display the camera renders to when it has no target texture. The window shows one
  // display (0); a camera given another is still drawn there, with a warning at the change.
  int targetDisplay() const { return targetDisplay_; }
  void SetTargetDisplay(int display);

  // The target's size in pixels: the texture's, else the device screen's.
  glm::ivec2 targetSize() const;
  // The viewport rectangle in target pixels: x, y, width, height.
  glm::vec4 pixelRect() const;
  float aspect() const;
  // Whether the fields give a view: a target with pixels, a size above 0 and far beyond near.
  // Without one the camera draws nothing and its matrices are not to be inverted.
  bool CanView() const;
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  // Matrices follow the fields by themselves; these exist so callers can say when they need fresh ones.
  void ResetWorldToCameraMatrix() {}
  void ResetProjectionMatrix() {}

  // Draws this camera's view into its target (targetTexture, else the screen) now, outside the
  // frame's drawing, with the same culling, sorting and batching. False when nothing could be
  // drawn: no GL context is current, or the camera has no view (CanView).
  bool Render();

  // A viewport point (0..1) on the near plane, going forward.
  Ray ViewportPointToRay(glm::vec2 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;
  // Screen pixels (x, y) and the distance in front of the camera (z).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  // Callbacks for every camera, in the order added: before it culls and before it draws.
  using Callback = std::function<void(Camera&)>;
  static int AddPreCullCallback(Callback callback);
  static int AddPreRenderCallback(Callback callback);
  static void RemoveCallback(int id);
  static void SendPreCull(Camera& camera);
  static void SendPreRender(Camera& camera);

  static const std::vector<Camera*>& allCameras();

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

 private:
  int listIndex_ = -1;
  int targetDisplay_ = 0;
};

}  // namespace kestrune::engine

template <>
struct kestrune::engine::EnumNames<kestrune::engine::CameraClearFlags> {
  static constexpr std::array<std::pair<std::string_view, CameraClearFlags>, 2> values{
      {{"SolidColor", CameraClearFlags::SolidColor}, {"Nothing", CameraClearFlags::Nothing}}};
};
