#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/screen_overlay.h"

namespace kestrune::engine {

class Camera;

// Draws every enabled camera each frame: cameras into textures first, then those on the
// screen, each group in ascending depth. Per camera it culls the enabled renderers by layer
// and view, sorts them by sorting layer, order and distance (far first), and draws runs of one
// material and texture as one call from one streamed vertex buffer. All scratch storage is kept
// between frames, so a warm frame allocates nothing.
class DrawList {
 public:
  DrawList();
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Every camera, then the screen overlay.
  void RenderAllCameras();
  void RenderCamera(Camera& camera);

  // Fills the geometry drawn over the screen after the cameras (the user interface); null
  // draws none. build is called once per RenderAllCameras with an emptied overlay.
  using OverlaySource = void (*)(ScreenOverlay& overlay);
  void SetOverlaySource(OverlaySource build) { overlaySource_ = build; }
  // Draws the overlay's source onto the screen, over what is there.
  void RenderOverlay();

  // What the last RenderAllCameras or RenderCamera did.
  int drawCalls() const { return drawCalls_; }
  int drawnRenderers() const { return drawnRenderers_; }

 private:
  struct Item {
    int sortingLayer, sortingOrder;
    float distance;
    std::uint32_t material, texture;
    int sequence;  // the renderer's place in the list: keeps equal items in a fixed order
    Renderer* renderer;
  };
  struct Batch {
    Material* material;
    Texture* texture;
    const MaterialProperties* block;
    std::uint32_t firstIndex, indexCount;
    OverlayClip clip;  // the overlay's; camera passes show everywhere
    glm::mat4 rendererMatrix{1.0f};  // a renderer with its own block: its local-to-world matrix
  };
  void Cull(Camera& camera);
  void Build();
  void Submit(Camera& camera);
  // A GL buffer filled pass after pass: `used` bytes of its `bytes` hold this storage's passes.
  struct StreamBuffer {
    std::size_t bytes = 0, used = 0;
  };
  static constexpr std::size_t kMinStreamBytes = std::size_t{1} << 20;
  // Copies the bytes into the buffer bound to the target, after what it holds; returns where.
  static std::size_t Stream(unsigned target, StreamBuffer& buffer, const void* data, std::size_t bytes);
  // Uploads the geometry and draws batches_ (whose indices count from the first vertex) with
  // the matrix into the bound target.
  void DrawBatches(const glm::mat4& viewProjection, std::span<const DrawVertex> vertices,
                   std::span<const std::uint32_t> indices);
  void EnsureGl();

  std::vector<Camera*> cameras_;
  std::vector<Item> items_;
  std::vector<Batch> batches_;
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  ScreenOverlay overlay_;
  OverlaySource overlaySource_ = nullptr;
  std::shared_ptr<Texture> white_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  StreamBuffer vertexStream_, indexStream_;
  std::uint32_t madeIn_ = 0;
  int drawCalls_ = 0, drawnRenderers_ = 0;
};

}  // namespace kestrune::engine
