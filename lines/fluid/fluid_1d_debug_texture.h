#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "lines/fluid/color_gradient.h"
#include "lines/fluid/fluid_1d.h"

namespace kestrune {

// Paints the cells of one fluid into a texture shown by this object's SpriteRenderer: one
// column per cell, the top half coloured by pressure, the bottom half by velocity.
class Fluid1DDebugTexture : public AutoSystemData<Fluid1DDebugTexture> {
  KESTRUNE_COMPONENT(Fluid1DDebugTexture, AutoSystemData<Fluid1DDebugTexture>)

 public:
  static constexpr int kRows = 100;            // rows 0-49 pressure, 50-99 velocity (top-down)
  static constexpr float kPixelsPerUnit = 16;  // of the sprite
  // A texture holds at most this many columns: the cells beyond are not shown.
  static constexpr int kMaxColumns = engine::Texture::kMaxSide;

  static void DescribeFields(engine::FieldSet<Fluid1DDebugTexture>& f);

  engine::Handle<Fluid1D> fluidSource;
  ColorGradient pressureGradient;
  ColorGradient velocityGradient;
  float maxPressure = 100000;
  float minPressure = 10000;
  float maxVelocity = 1;
  float minVelocity = -1;

  // Made by the system, none at first; a new texture (the cell count changed) gets a new sprite.
  std::shared_ptr<engine::Texture> texture;
  std::shared_ptr<engine::Sprite> sprite;

  std::vector<std::uint8_t> pixels;  // scratch: the picture, premultiplied, reused every frame
  bool faultReported = false;        // a scene fault is logged once until it is mended
};

// UpdateSystems 162: sizes, paints and shows every debug texture. A fluid without cells leaves
// its texture as it was.
class Fluid1DDebugTextureSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
  // Paints one debug texture now (also what OnUpdate does per component); throws for a scene
  // fault (no fluid, no SpriteRenderer).
  static void Paint(Fluid1DDebugTexture& debug);
};

}  // namespace kestrune
