#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"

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

  void RenderAllCameras();
  void RenderCamera(Camera& camera);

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
  };
  void Cull(Camera& camera);
  void Build();
  void Submit(Camera& camera);
  void EnsureGl();

  std::vector<Camera*> cameras_;
  std::vector<Item> items_;
  std::vector<Batch> batches_;
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::shared_ptr<Texture> white_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::size_t vboBytes_ = 0, iboBytes_ = 0;
  std::uint32_t madeIn_ = 0;
  int drawCalls_ = 0, drawnRenderers_ = 0;
};

}  // namespace kestrune::engine
