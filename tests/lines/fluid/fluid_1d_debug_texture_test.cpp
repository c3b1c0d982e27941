#include "lines/fluid/fluid_1d_debug_texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/scenes/scene.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "lines/base/lines_base_systems.h"
#include "lines/fluid/color_gradient.h"
#include "lines/lines_systems.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

using Rgba = std::array<int, 4>;

ColorGradient Gradient(std::vector<ColorGradientKey> keys) {
  ColorGradient g;
  g.colorKeys = std::move(keys);
  return g;
}

TEST(ColorGradient, BlendsBetweenTheNearestKeysInAnyOrder) {
  // Listed out of order, with two keys sharing 0.8: the first listed counts there.
  const ColorGradient g = Gradient({{1.0f, {0, 0, 1, 1}},
                                    {0.2f, {1, 0, 0, 1}},
                                    {0.8f, {0, 1, 0, 0.5f}},
                                    {0.8f, {1, 1, 1, 1}}});
  struct Row {
    float t;
    engine::Color want;
  };
  const Row rows[] = {
      {-3, {1, 0, 0, 1}},                                       // before the first key, clamped
      {0.1f, {1, 0, 0, 1}},                                     // before the first key
      {0.2f, {1, 0, 0, 1}},                                     // on a key
      {0.5f, {0.5f, 0.5f, 0, 0.75f}},                           // halfway from 0.2 to 0.8
      {0.8f, {0, 1, 0, 0.5f}},                                  // two keys at 0.8: the first
      {0.9f, {0, 0.5f, 0.5f, 0.75f}},                           // halfway from 0.8 to 1
      {7, {0, 0, 1, 1}},                                        // after the last key, clamped
      {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}},  // NaN reads 0
  };
  for (const Row& row : rows) {
    const engine::Color got = g.Evaluate(row.t);
    SCOPED_TRACE(row.t);
    EXPECT_NEAR(got.r, row.want.r, 1e-6f);
    EXPECT_NEAR(got.g, row.want.g, 1e-6f);
    EXPECT_NEAR(got.b, row.want.b, 1e-6f);
    EXPECT_NEAR(got.a, row.want.a, 1e-6f);
  }
  EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(Gradient({{0.6f, {0.25f, 0.5f, 0.75f, 1}}}).Evaluate(0), (engine::Color{0.25f, 0.5f, 0.75f, 1}));
}

class Fluid1DDebugTextureTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    line = &Make("Line");
    fluid = &line->AddComponent<Fluid1D>();
    engine::GameObject& view = Make("DebugView");
    renderer = &view.AddComponent<engine::SpriteRenderer>();
    debug = &view.AddComponent<Fluid1DDebugTexture>();
    debug->fluidSource = fluid;
    // Pressure runs black to red, velocity blue to green through a half-transparent white.
    debug->pressureGradient = Gradient({{0, {0, 0, 0, 1}}, {1, {1, 0, 0, 1}}});
    debug->velocityGradient = Gradient({{0, {0, 0, 1, 1}}, {0.5f, {1, 1, 1, 0.5f}}, {1, {0, 1, 0, 1}}});
  }
  void SetCells(std::vector<glm::vec2> cells) {
    fluid->cell = cells;
    fluid->prevCell = cells;
    fluid->interpolatedCell = std::move(cells);
  }
  static void Update() { Fluid1DDebugTextureSystem().OnUpdate(); }
  Rgba Pixel(int x, int y) const {
    const auto& p = debug->texture->pixels();
    const std::size_t at = (static_cast<std::size_t>(y) * debug->texture->width() + x) * 4;
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
  }

  engine::GameObject* line = nullptr;
  Fluid1D* fluid = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  Fluid1DDebugTexture* debug = nullptr;
};

// Three cells: pressure at, halfway and beyond its range; velocity below, at the middle and
// above its range. The top 50 rows show pressure, the bottom 50 velocity, premultiplied.
TEST_F(Fluid1DDebugTextureTest, PaintsPressureAboveVelocityOneColumnPerCell) {
  SetCells({{10000, -1}, {55000, 0}, {250000, 7}});
  Update();
  ASSERT_TRUE(debug->texture);
  EXPECT_EQ(debug->texture->width(), 3);
  EXPECT_EQ(debug->texture->height(), 100);
  EXPECT_EQ(debug->texture->filter(), engine::FilterMode::Point);
  struct Row {
    int column;
    Rgba pressure, velocity;
  };
  // Halfway red is 127.5, rounded to 128; the mid velocity is white at half alpha: 255 x 128 / 255.
  const Row rows[] = {{0, {0, 0, 0, 255}, {0, 0, 255, 255}},
                      {1, {128, 0, 0, 255}, {128, 128, 128, 128}},
                      {2, {255, 0, 0, 255}, {0, 255, 0, 255}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.column);
    for (int y : {0, 25, 49}) EXPECT_EQ(Pixel(row.column, y), row.pressure) << "row " << y;
    for (int y : {50, 75, 99}) EXPECT_EQ(Pixel(row.column, y), row.velocity) << "row " << y;
  }

  // The next frame repaints in place: same texture, same sprite, new colours.
  const engine::Texture* texture = debug->texture.get();
  const engine::Sprite* sprite = debug->sprite.get();
  SetCells({{100000, 1}, {10000, -1}, {55000, 0}});
  Update();
  EXPECT_EQ(debug->texture.get(), texture);
  EXPECT_EQ(debug->sprite.get(), sprite);
  EXPECT_EQ(Pixel(0, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(1, 60), (Rgba{0, 0, 255, 255}));
}

// The sprite covers the whole texture, pivot at the centre, 16 pixels a unit, and is shown by
// the object's renderer; when the cell count changes the texture is remade and so is the
// sprite, so the renderer never shows a sprite of the old texture.
TEST_F(Fluid1DDebugTextureTest, SpriteIsRecreatedWithTheTextureAfterAResize) {
  SetCells(std::vector<glm::vec2>(3, {55000, 0}));
  Update();
  ASSERT_TRUE(debug->sprite);
  EXPECT_EQ(debug->sprite->texture(), debug->texture);
  EXPECT_EQ(debug->sprite->rect(), glm::vec4(0, 0, 3, 100));
  EXPECT_EQ(debug->sprite->pivot(), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(debug->sprite->pixelsPerUnit(), 16);
  EXPECT_EQ(renderer->sprite.get(), debug->sprite.get());

  const std::shared_ptr<engine::Texture> oldTexture = debug->texture;
  SetCells(std::vector<glm::vec2>(12, {10000, 1}));
  Update();
  ASSERT_NE(debug->texture, oldTexture);
  EXPECT_EQ(debug->texture->width(), 12);
  EXPECT_EQ(debug->texture->height(), 100);
  ASSERT_TRUE(debug->sprite);
  EXPECT_EQ(debug->sprite->texture(), debug->texture);
  EXPECT_EQ(debug->sprite->rect(), glm::vec4(0, 0, 12, 100));
  EXPECT_EQ(renderer->sprite.get(), debug->sprite.get());
  EXPECT_EQ(Pixel(11, 99), (Rgba{0, 255, 0, 255}));
}

// A fluid without cells paints nothing and keeps what was shown; a missing fluid or renderer
// is logged once, not every frame, and the view recovers once mended.
TEST_F(Fluid1DDebugTextureTest, NoCellsPaintNothingAndFaultsAreLoggedOnce) {
  Update();
  EXPECT_FALSE(debug->texture);
  EXPECT_FALSE(debug->sprite);
  EXPECT_FALSE(renderer->sprite);

  SetCells({{10000, 0}, {10000, 0}});
  Update();
  const engine::Texture* shown = debug->texture.get();
  SetCells({});
  Update();
  EXPECT_EQ(debug->texture.get(), shown);

  engine::LogCapture log;
  debug->fluidSource = nullptr;
  Update();
  Update();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("DebugView"), std::string::npos);
  EXPECT_NE(log.lines()[0].text.find("fluidSource"), std::string::npos);

  debug->fluidSource = fluid;
  SetCells({{10000, 0}});
  Update();
  EXPECT_EQ(debug->texture->width(), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

// A channel of more cells than a texture has columns shows its first cells, never a refused
// texture.
TEST_F(Fluid1DDebugTextureTest, VeryLongFluidShowsAsManyCellsAsATextureHolds) {
  SetCells(std::vector<glm::vec2>(100000, {100000, 1}));
  Update();
  ASSERT_TRUE(debug->texture);
  EXPECT_EQ(debug->texture->width(), Fluid1DDebugTexture::kMaxColumns);
  EXPECT_EQ(Pixel(Fluid1DDebugTexture::kMaxColumns - 1, 0), (Rgba{255, 0, 0, 255}));
}

class Fluid1DDebugTextureFile : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterLinesBaseComponents();
    RegisterLinesComponents();
  }
  engine::Scene& LoadView(const std::string& fields) {
    Write(R"({"objects": [{"id": 1, "name": "Line", "components": [{"type": "Fluid1D"}]},
               {"id": 2, "name": "View", "components": [{"type": "Fluid1DDebugTexture", "fluidSource": {"ref": 1})" +
          fields + "}]}]}");
    return Load();
  }
};

TEST_F(Fluid1DDebugTextureFile, ReadsTheGradientsAndRefusesBadOnes) {
  engine::Scene& scene = LoadView(R"(, "minPressure": 0, "maxVelocity": 3,
      "pressureGradient": {"colorKeys": [{"time": 1, "color": "#ff0000ff"}, {"time": 0, "color": [0, 0, 1]}]})");
  const auto& debug = *scene.GetRoot(1).GetComponent<Fluid1DDebugTexture>();
  EXPECT_EQ(debug.fluidSource.get(), scene.GetRoot(0).GetComponent<Fluid1D>());
  EXPECT_EQ(debug.minPressure, 0);
  EXPECT_EQ(debug.maxPressure, 100000);
  EXPECT_EQ(debug.maxVelocity, 3);
  EXPECT_EQ(debug.minVelocity, -1);
  ASSERT_EQ(debug.pressureGradient.colorKeys.size(), 2u);
  EXPECT_EQ(debug.pressureGradient.Evaluate(0), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(debug.pressureGradient.Evaluate(1), (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(debug.velocityGradient.colorKeys.empty());

  std::string manyKeys = R"(, "velocityGradient": {"colorKeys": [)";
  for (std::size_t i = 0; i <= ColorGradient::kMaxKeys; ++i) manyKeys += std::string(i ? "," : "") + R"({"time": 0.5})";
  manyKeys += "]}";
  const std::vector<Refusal<>> rows = {
      {R"(, "pressureGradient": {"colorKeys": [{"time": 1.5}]})", "pressureGradient.colorKeys[0].time"},
      {R"(, "pressureGradient": {"colorKeys": [{"time": 0, "color": "red"}]})", "pressureGradient.colorKeys[0].color"},
      {manyKeys, "33 colour keys, at most 32", "too many keys"},
      {R"(, "maxPressure": 1e30)", "maxPressure"},
      {R"(, "minVelocity": "NaN")", "minVelocity"},
  };
  ExpectRefusals(rows, [&](const std::string& fields) { LoadView(fields); });
}

}  // namespace
}  // namespace kestrune::testing
