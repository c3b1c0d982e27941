// The sprite shader properties: a sheared, a turned and two masked sprites drawn through
// shaders/sprite_effects, against an expected picture and chosen pixels.
#include <gtest/gtest.h>

#include "engine/core/files/resources.h"
#include "engine/render/material.h"
#include "presentation/effects/shader_based_transformation.h"
#include "presentation/effects/sprite_mask.h"
#include "tests/engine/render/render_fixture.h"

namespace kestrune::testing {

std::unique_ptr<engine::Window> RenderFixture::window_;

namespace {

constexpr std::uint32_t kWhite = 0xffffffff, kClear = 0x00000000;

// World units to the picture's pixels from the bottom-left (8 per unit, the origin in the middle).
struct Px {
  int x, y;
};
Px At(float x, float y) { return {static_cast<int>(32 + x * 8), static_cast<int>(24 + y * 8)}; }

class ShaderEffectsTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    effects = engine::Resources::Load<engine::Material>("materials/sprite_effects.json");
  }
  // A white square two units wide drawn with the effects material.
  engine::SpriteRenderer& Square(const std::string& name, glm::vec2 at) {
    engine::SpriteRenderer& r = AddSprite(name, BlockTexture(1, 2, {kWhite}), at);
    r.material = effects;
    return r;
  }
  bool White(const Picture& p, glm::vec2 world) {
    const Px px = At(world.x, world.y);
    return p.at(px.x, kHeight - 1 - px.y)[0] > 200;
  }
  engine::MaterialRef effects;
};

TEST_F(ShaderEffectsTest, ShearedTurnedAndMaskedSpritesAgainstTheirPixels) {
  Square("Sheared", {-2, 1}).gameObject().AddComponent<ShaderBasedTransformation>().SetShear(1);
  Square("Turned", {2, 1}).gameObject().AddComponent<ShaderBasedTransformation>().SetRotation(45);
  // A mask that is opaque on its left half, over each of two squares.
  const auto half = BlockTexture(2, 1, {kWhite, kClear, kWhite, kClear});
  for (const bool inverted : {false, true}) {
    const glm::vec2 at{inverted ? 2.0f : -2.0f, -1.8f};
    engine::SpriteRenderer& maskRenderer = AddSprite(inverted ? "MaskB" : "MaskA", half, at, {0.5f, 0.5f}, 1);
    maskRenderer.SetEnabled(false);  // the mask's picture is only read, not drawn
    auto& mask = Square(inverted ? "MaskedB" : "MaskedA", at).gameObject().AddComponent<SpriteMask>();
    mask.maskSource = &maskRenderer;
    mask.inverted = inverted;
  }
  SpriteMaskSystem().OnUpdate();
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "sprite_shader_effects"), "");
  // Sheared: the top row leans right, the bottom left.
  EXPECT_TRUE(White(p, {-2 + 1.5f, 1.8f}));
  EXPECT_FALSE(White(p, {-2 - 0.6f, 1.8f}));
  EXPECT_TRUE(White(p, {-2 - 1.5f, 0.2f}));
  EXPECT_FALSE(White(p, {-2 + 0.6f, 0.2f}));
  // Turned by 45 degrees: a diamond, its corners on the axes.
  EXPECT_TRUE(White(p, {2 + 1.2f, 1}));
  EXPECT_FALSE(White(p, {2 + 0.85f, 1 + 0.85f}));
  // Masked: the left half shows; inverted, the right half.
  EXPECT_TRUE(White(p, {-2 - 0.5f, -1.8f}));
  EXPECT_FALSE(White(p, {-2 + 0.5f, -1.8f}));
  EXPECT_FALSE(White(p, {2 - 0.5f, -1.8f}));
  EXPECT_TRUE(White(p, {2 + 0.5f, -1.8f}));
}

TEST_F(ShaderEffectsTest, MaskValuesForTheSpritesRectanglePivotAndTransform) {
  engine::SpriteRenderer& target = Square("Target", {0, 0});
  target.propertyBlock.SetFloat("_Other", 7);  // set by something else: kept
  engine::GameObject& maskObject = Make("Mask");
  auto& source = maskObject.AddComponent<engine::SpriteRenderer>();
  source.sprite = {engine::Sprite::Create(BlockTexture(1, 1, {kWhite}), {0, 0, 0, 0}, {0.5f, 0.5f}, 100), ""};
  auto& mask = target.gameObject().AddComponent<SpriteMask>();
  SpriteMaskSystem sys;
  sys.OnUpdate();  // no mask source: nothing written
  EXPECT_EQ(target.propertyBlock.GetVector("_MaskTex_ST"), nullptr);
  mask.maskSource = &source;
  // A 256 x 128 texture at 100 pixels per unit: the scale from units to texture coordinates.
  source.sprite = {engine::Sprite::Create(BlockTexture(2, 128, {kWhite, kWhite, kWhite, kWhite}), {0, 0, 256, 128},
                                          {0.5f, 0.5f}, 100), ""};
  sys.OnUpdate();
  ASSERT_NE(target.propertyBlock.GetVector("_MaskTex_ST"), nullptr);
  EXPECT_EQ(*target.propertyBlock.GetVector("_MaskTex_ST"), glm::vec4(0.390625f, 0.78125f, 0, 0));
  // 200 x 100 pixels, pivot in the middle, at the origin: the world origin is (1, 0.5) units
  // from the rectangle's lower-left corner.
  source.sprite = {engine::Sprite::Create(BlockTexture(2, 100, {kWhite, kWhite, kWhite, kWhite}), {0, 0, 200, 100},
                                          {0.5f, 0.5f}, 100), ""};
  sys.OnUpdate();
  const glm::vec4 p = *target.propertyBlock.GetMatrix("_MaskTransformInverse") * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 0.5f, 1e-5);
  EXPECT_EQ(*target.propertyBlock.GetFloat("_MaskInverted"), 0);
  EXPECT_EQ(*target.propertyBlock.GetFloat("_Other"), 7);
  EXPECT_NE(target.propertyBlock.GetTexture("_MaskTex"), nullptr);
}

TEST_F(ShaderEffectsTest, WritingWhileDisabledStoresAndSendsOnEnable) {
  engine::SpriteRenderer& r = Square("Square", {0, 0});
  auto& t = r.gameObject().AddComponent<ShaderBasedTransformation>();
  t.SetEnabled(false);
  t.SetRotation(30);
  EXPECT_FLOAT_EQ(t.rotation(), 30);
  EXPECT_FLOAT_EQ(*r.propertyBlock.GetFloat("_Rotation"), 0);  // as sent when it was first enabled
  t.SetEnabled(true);
  EXPECT_FLOAT_EQ(*r.propertyBlock.GetFloat("_Rotation"), 30);
  EXPECT_THROW(t.SetShear(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  EXPECT_FLOAT_EQ(*r.propertyBlock.GetFloat("_ShearX"), 0);
}

}  // namespace
}  // namespace kestrune::testing
