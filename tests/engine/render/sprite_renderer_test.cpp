#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/render_fixture.h"

namespace kestrune::testing {

std::unique_ptr<engine::Window> RenderFixture::window_;

namespace {

class SpriteDrawing : public RenderFixture {};

TEST_F(SpriteDrawing, PivotPlacesTheSpriteAroundItsOrigin) {
  // 4 px at 1 px per unit: 4 units, 32 screen pixels. Pivot bottom-left at (-3, -2), pivot centre
  // at (2, 1), pivot top-right at (0, 0).
  AddSprite("bl", Quadrants(), {-3, -2}, {0, 0});
  AddSprite("c", Quadrants(), {2, 1}, {0.5f, 0.5f}, 2);
  AddSprite("tr", Quadrants(), {0, 0}, {1, 1}, 4);
  EXPECT_EQ(CompareWithExpected(Draw(), "pivot"), "");
}

TEST_F(SpriteDrawing, FlipsMirrorAboutThePivot) {
  // Pivots at the bottom-left corner: a flip in x puts the sprite left of its origin, in y below.
  AddSprite("plain", Quadrants(), {-4, 1}, {0, 0}, 2);
  AddSprite("x", Quadrants(), {0, 1}, {0, 0}, 2).flipX = true;
  AddSprite("y", Quadrants(), {0, -1}, {0, 0}, 2).flipY = true;
  auto& both = AddSprite("xy", Quadrants(), {4, -1}, {0, 0}, 2);
  both.flipX = both.flipY = true;
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "flip"), "");
  // World (x, y) to pixel: ((x + 4) * 8, (3 - y) * 8).
  auto at = [&](float x, float y) {
    return p.at(static_cast<int>((x + 4) * 8), static_cast<int>((3 - y) * 8));
  };
  EXPECT_EQ(at(-1.5f, 2.5f)[1], 255);  // flip x: top-left shows the green top-right
  EXPECT_EQ(at(-1.5f, 2.5f)[0], 0);
  EXPECT_EQ(at(0.5f, -1.5f)[2], 255);  // flip y: top-left shows the blue bottom-left
  EXPECT_EQ(at(2.5f, -1.5f)[0], 255);  // both: top-left shows the yellow bottom-right
  EXPECT_EQ(at(2.5f, -1.5f)[1], 255);
}

TEST_F(SpriteDrawing, TintMultipliesWithPremultipliedAlpha) {
  camera->backgroundColor = {0, 0, 1, 1};
  auto white = BlockTexture(1, 4, {0xffffffff});
  AddSprite("full", white, {-2, 0}).color = {1, 0.5f, 0, 1};
  AddSprite("half", white, {2, 0}).color = {1, 0, 0, 0.5f};
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "tint"), "");
  const std::uint8_t* half = p.at(48, 24);
  EXPECT_NEAR(half[0], 128, 2);  // half red over blue
  EXPECT_NEAR(half[2], 128, 2);
  const std::uint8_t* full = p.at(16, 24);
  EXPECT_NEAR(full[1], 128, 2);
}

TEST_F(SpriteDrawing, SortsByLayerThenOrderThenDistance) {
  auto red = BlockTexture(1, 4, {0xff0000ff}), green = BlockTexture(1, 4, {0x00ff00ff}),
       blue = BlockTexture(1, 4, {0x0000ffff});
  // Left pair: the lower layer loses even with a higher order.
  AddSprite("a", red, {-2.5f, 0}).sortingOrder = 10;
  AddSprite("b", green, {-1.5f, 0}).sortingLayer = 1;
  // Right pair: same layer and order, the nearer one (smaller z, the camera looks to +z) wins.
  auto& far = AddSprite("far", blue, {1.5f, 0.5f});
  far.transform().SetLocalPosition({1.5f, 0.5f, 5});
  auto& near = AddSprite("near", red, {2.5f, -0.5f});
  near.transform().SetLocalPosition({2.5f, -0.5f, -5});
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "sorting"), "");
  EXPECT_EQ(p.at(16, 24)[1], 255);  // green over red between -2 and -1
  EXPECT_EQ(p.at(44, 24)[0], 255);  // red over blue
}

TEST_F(SpriteDrawing, BatchesRunsOfOneTextureAndMaterial) {
  auto red = BlockTexture(1, 2, {0xff0000ff}), green = BlockTexture(1, 2, {0x00ff00ff});
  for (int i = 0; i < 8; ++i) AddSprite("s" + std::to_string(i), i % 2 ? red : green, {-3.5f + i, 0});
  Picture p = Draw();
  EXPECT_EQ(list.drawCalls(), 2);
  EXPECT_EQ(list.drawnRenderers(), 8);
  EXPECT_EQ(CompareWithExpected(p, "batching"), "");

  // Orders that interleave the textures split the runs: each order step changes texture.
  int order = 0;
  for (engine::Renderer* r : engine::Renderer::All()) r->sortingOrder = order++;
  Draw();
  EXPECT_EQ(list.drawCalls(), 8);
  // A property block draws its renderer alone.
  for (engine::Renderer* r : engine::Renderer::All()) r->sortingOrder = 0;
  engine::Renderer::All()[0]->propertyBlock.SetFloat("unused", 1);
  Draw();
  EXPECT_EQ(list.drawCalls(), 3);
}

TEST_F(SpriteDrawing, TextureSwapDrawsTheLookWhereverTheSpriteIsCutFromItsOriginal) {
  // Left: a sprite of the top-left quadrant, its texture swapped for a recoloured copy. Right: a
  // sprite of another texture, given the same swap, keeps its own colours.
  auto original = Quadrants(), look = BlockTexture(2, 2, {0xff00ffff, 0x00ffffff, 0xffffffff, 0x808080ff});
  auto& swapped = AddSprite("swapped", original, {-2, 0});
  swapped.sprite = {engine::Sprite::Create(original, {0, 0, 2, 2}, {0.5f, 0.5f}, 1), ""};
  swapped.SetTextureSwap(original, look);
  auto& other =
      AddSprite("other", BlockTexture(2, 2, {0x00ff00ff, 0x00ff00ff, 0x00ff00ff, 0x00ff00ff}), {2, 0});
  other.SetTextureSwap(original, look);
  Picture p = Draw();
  EXPECT_EQ(p.at(16, 24)[0], 255);  // the look's magenta cell where the original is red
  EXPECT_EQ(p.at(16, 24)[2], 255);
  EXPECT_EQ(p.at(48, 24)[1], 255);  // the other texture stays green
  EXPECT_EQ(p.at(48, 24)[0], 0);

  // Sprites of one look batch together like sprites of one texture: left and right of a
  // renderer of the original, two draws; a null look goes back to the original, one draw.
  auto& second = AddSprite("second", original, {0, 2});
  second.sprite = swapped.sprite;
  second.SetTextureSwap(original, look);
  other.sprite = swapped.sprite;
  other.SetTextureSwap(original, nullptr);
  p = Draw();
  EXPECT_EQ(list.drawCalls(), 2);
  EXPECT_EQ(p.at(48, 24)[0], 255);  // red again: the original's own quadrant
  EXPECT_EQ(p.at(48, 24)[2], 0);
  swapped.SetTextureSwap(original, nullptr);
  second.SetTextureSwap(nullptr, nullptr);
  Draw();
  EXPECT_EQ(list.drawCalls(), 1);

  // A look of another size would map the rectangles elsewhere: refused, the renderer unchanged.
  EXPECT_THROW(swapped.SetTextureSwap(original, BlockTexture(1, 2, {0xffffffff})), std::invalid_argument);
  EXPECT_THROW(swapped.SetTextureSwap(nullptr, look), std::invalid_argument);
  EXPECT_EQ(swapped.swapLook(), nullptr);
}

TEST_F(SpriteDrawing, CullsByLayerMaskAndView) {
  auto red = BlockTexture(1, 2, {0xff0000ff});
  AddSprite("seen", red, {0, 0});
  AddSprite("outside", red, {20, 0});
  AddSprite("masked", red, {1, 0}).gameObject().SetLayer(5);
  // A NaN position never gets in: the transform refuses it.
  EXPECT_THROW(AddSprite("lost", red, {0, 0}).transform().SetLocalPosition({0, 0, std::nanf("")}),
               std::invalid_argument);
  camera->cullingMask = ~(1u << 5);
  Draw();
  EXPECT_EQ(list.drawnRenderers(), 2);
}

TEST_F(SpriteDrawing, MaskedMaterialShowsOnlyInsideTheMask) {
  // The mask: a 4 x 4 texture whose left half is transparent, so only its right half marks.
  auto& mask = AddSprite("mask", BlockTexture(2, 2, {0x00000000, 0xffffffff}), {0, 0}, {0.5f, 0.5f}, 1);
  mask.material = {engine::Material::SpriteMask(), ""};
  auto& masked = AddSprite("masked", BlockTexture(1, 4, {0x00ff00ff}), {0, 0}, {0.5f, 0.5f}, 0.5f);
  masked.material = {engine::Material::MaskedSprite(), ""};
  masked.sortingOrder = 1;
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "masked"), "");
  EXPECT_EQ(p.at(40, 24)[1], 255);  // inside the mask's right half
  EXPECT_EQ(p.at(24, 24)[1], 0);    // its left half is transparent: nothing marked
  EXPECT_EQ(p.at(4, 24)[1], 0);     // beyond the mask
}

TEST_F(SpriteDrawing, RenderTextureShowsAsASprite) {
  // A second camera draws the quadrants into a texture; the screen shows that texture twice.
  engine::GameObject& offscreen = Make("Offscreen");
  offscreen.transform().SetLocalPosition({100, 0, 0});
  auto& rtCamera = offscreen.AddComponent<engine::Camera>();
  rtCamera.orthographicSize = 2;
  rtCamera.backgroundColor = {1, 1, 1, 1};
  rtCamera.targetTexture = engine::RenderTexture::Create(16, 16);
  AddSprite("source", Quadrants(), {100, 0}, {0.5f, 0.5f}, 2);
  AddSprite("shown", rtCamera.targetTexture->texture(), {-2, 0}, {0.5f, 0.5f}, 4);
  AddSprite("shownSmall", rtCamera.targetTexture->texture(), {2, 0}, {0.5f, 0.5f}, 8);
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "render_texture"), "");
  EXPECT_EQ(p.at(11, 19)[0], 255);  // the shown picture's top-left is red: upright
  EXPECT_EQ(p.at(11, 19)[1], 0);
}

TEST_F(SpriteDrawing, TwoCamerasDrawIntoTheirViewports) {
  camera->rect = {0, 0, 0.5f, 1};
  camera->orthographicSize = 2;
  engine::GameObject& right = Make("Right");
  right.transform().SetLocalPosition({1, 0, 0});
  auto& second = right.AddComponent<engine::Camera>();
  second.rect = {0.5f, 0.25f, 0.5f, 0.75f};
  second.orthographicSize = 3;
  second.backgroundColor = {0.2f, 0.2f, 0.2f, 1};
  second.depth = 1;
  AddSprite("q", Quadrants(), {0, 0}, {0.5f, 0.5f}, 2);
  EXPECT_EQ(CompareWithExpected(Draw(), "two_cameras"), "");
}

TEST_F(SpriteDrawing, CameraCallbacksRunAroundCulling) {
  float culledWith = 0, drawnWith = 0;
  const int cull = engine::Camera::AddPreCullCallback([&](engine::Camera& c) {
    c.orthographicSize += 2;
    culledWith = c.orthographicSize;
  });
  const int render = engine::Camera::AddPreRenderCallback([&](engine::Camera& c) {
    c.orthographicSize -= 2;
    drawnWith = c.orthographicSize;
  });
  // Just outside the 4-unit half-width: kept through culling by the widened size.
  AddSprite("edge", BlockTexture(1, 2, {0xff0000ff}), {5.5f, 0});
  Draw();
  engine::Camera::RemoveCallback(cull);
  engine::Camera::RemoveCallback(render);
  EXPECT_EQ(culledWith, 5);
  EXPECT_EQ(drawnWith, 3);
  EXPECT_EQ(camera->orthographicSize, 3);
  EXPECT_EQ(list.drawnRenderers(), 1);
  Draw();
  EXPECT_EQ(list.drawnRenderers(), 0);
}

}  // namespace
}  // namespace kestrune::testing
