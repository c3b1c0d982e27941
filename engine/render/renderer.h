#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/render/material.h"

namespace kestrune::engine {

// One vertex of the streamed draw buffer: world position, texture coordinate and a tint already
// premultiplied by its alpha.
struct DrawVertex {
  float x, y, z;
  float u, v;
  std::uint8_t r, g, b, a;
};

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.0f}, max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
};

// Base of everything a camera draws. While enabled (and its object active) a renderer is in one
// engine-wide list that the draw list walks each frame; add and remove are O(1).
class Renderer : public Component {
  KESTRUNE_COMPONENT(Renderer, Component)

 public:
  ~Renderer() override;
  static void DescribeFields(FieldSet<Renderer>& f);

  MaterialRef material;  // none: the default sprite material
  int sortingLayer = 0;  // drawn in ascending order of layer, then order
  int sortingOrder = 0;
  // Values for this renderer only, over the material's. A renderer with any is drawn on its own.
  MaterialProperties propertyBlock;

  Material& drawMaterial() const { return material ? *material : *Material::DefaultSprite(); }
  // Null: the draw list's white texture.
  virtual Texture* mainTexture() const = 0;
  // False when there is nothing to draw (no sprite, an empty mesh).
  virtual bool HasGeometry() const = 0;
  virtual Bounds bounds() const = 0;
  // Appends world-space vertices and indices (relative to the first appended vertex's index,
  // which is `base`).
  virtual void AppendGeometry(std::vector<DrawVertex>& vertices,
                              std::vector<std::uint32_t>& indices) const = 0;

  static const std::vector<Renderer*>& All();

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

 private:
  int listIndex_ = -1;
};

// A tint in 0..1 straight alpha, as premultiplied bytes.
void PremultipliedBytes(float r, float g, float b, float a, std::uint8_t out[4]);

}  // namespace kestrune::engine
