#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/files/resources.h"
#include "engine/render/texture.h"

namespace kestrune::engine {

// A picture cut from a texture: its pixel rectangle (from the texture's top-left), the pivot
// (0..1 of the rectangle from its bottom-left; the object's origin) and how many pixels make one
// world unit. Whether it has visible pixels is worked out once, when it is made.
class Sprite {
 public:
  // Sprite files are JSON below the asset folder:
  //   "sprites/ball.sprite.json"                    one sprite: {"texture", "rect", "pivot", "pixelsPerUnit"}
  //   "sprites/hero.sheet.json:walk.045.002"        one named sprite of a sheet (see assets/README.md)
  // Throws naming the file and the field when the file is wrong.
  static std::shared_ptr<Sprite> LoadAsset(const std::string& path);

  // What a scene can use: a sprite is drawn at most a few thousand units large or a
  // hundredth of a unit small, its origin within a few of its own sizes.
  static constexpr float kMinPixelsPerUnit = 0.01f;
  static constexpr float kMaxPixelsPerUnit = 100000.0f;
  static constexpr float kMaxPivot = 100.0f;  // |pivot| in sizes of the rectangle
  static constexpr std::size_t kMaxSheetSprites = 100000;
  // The pixels of all of a sheet's cells together, four times the largest picture.
  static constexpr double kMaxSheetPixels = 4.0 * 8192 * 4096;

  // rect = (x, y, width, height) in pixels; the whole texture when width and height are 0.
  // Throws for values outside the ranges above, a negative or non-finite rect, or one that
  // leaves the texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect = {0, 0, 0, 0},
                                        glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const glm::vec4& rect() const { return rect_; }
  const glm::vec2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  bool hasVisiblePixels() const { return hasVisiblePixels_; }
  // The sprite's corners in its own units, relative to the pivot: (min x, min y, max x, max y).
  glm::vec4 localBounds() const;
  // Texture coordinates of the rectangle: (u left, v top, u right, v bottom).
  glm::vec4 uvRect() const;

 private:
  Sprite() = default;
  std::shared_ptr<Texture> texture_;
  glm::vec4 rect_{0.0f};
  glm::vec2 pivot_{0.5f};
  float pixelsPerUnit_ = 100;
  bool hasVisiblePixels_ = false;
};

using SpriteRef = AssetRef<Sprite>;

}  // namespace kestrune::engine
