#include "engine/render/draw_list.h"

#include <gtest/gtest.h>
#include <array>

#include <filesystem>
#include <fstream>

#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/render/shader.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/temp_folder.h"
#include "tests/engine/render/render_fixture.h"

namespace kestrune::testing {
namespace {

class DrawListTest : public RenderFixture {};

TEST_F(DrawListTest, AWarmFrameAllocatesNothing) {
  if (!kAllocationsCounted) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
  auto sheet = BlockTexture(2, 2, {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffff00ff});
  for (int i = 0; i < 200; ++i)
    AddSprite("s", sheet, {-3.5f + (i % 8), -2.5f + (i / 40)}).sortingOrder = i % 3;
  engine::GameObject& m = Make("Mesh");
  auto& mesh = m.AddComponent<engine::MeshRenderer>();
  mesh.mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh.mesh.indices = {0, 1, 2};
  Draw();
  Draw();
  const long before = AllocationsSoFar();
  list.RenderAllCameras();
  EXPECT_EQ(AllocationsSoFar() - before, 0);
  EXPECT_EQ(list.drawnRenderers(), 201);
}

TEST_F(DrawListTest, MeshesDrawTheirTrianglesWithVertexColours) {
  engine::GameObject& m = Make("Mesh");
  m.transform().SetLocalPosition({-1, -1, 0});
  auto& mesh = m.AddComponent<engine::MeshRenderer>();
  mesh.mesh.positions = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  mesh.mesh.colors = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
  mesh.mesh.indices = {0, 1, 2, 0, 2, 3};
  Picture p = Draw();
  EXPECT_EQ(p.at(32, 24)[0], 255);
  EXPECT_EQ(p.at(4, 4)[0], 0);
  // An index past the vertices is not drawn rather than read out of bounds.
  mesh.mesh.indices.push_back(7);
  mesh.mesh.indices.push_back(0);
  mesh.mesh.indices.push_back(1);
  p = Draw();
  EXPECT_EQ(list.drawnRenderers(), 0);
  EXPECT_EQ(p.at(32, 24)[0], 0);
}

TEST_F(DrawListTest, FramesKeepDrawingRightWhileTheStreamedBufferFillsAndIsRenewed) {
  // 2,000 red sprites on one spot and a green one that moves every frame: each frame streams
  // about 240 KB behind the last, so the buffer fills and gets new storage several times.
  const auto red = BlockTexture(1, 1, {0xff0000ff});
  const auto green = BlockTexture(1, 1, {0x00ff00ff});
  for (int i = 0; i < 2000; ++i) AddSprite("pile", red, {0, -1.5f});
  engine::SpriteRenderer& marker = AddSprite("marker", green, {-3.5f, 1.5f});
  int last = -1;
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    const int column = frame % 8;
    marker.transform().SetLocalPosition({-3.5f + static_cast<float>(column), 1.5f, 0});
    const Picture p = Draw();
    EXPECT_EQ(list.drawnRenderers(), 2001);
    EXPECT_EQ(p.at(32, 36)[0], 255);
    EXPECT_EQ(p.at(4 + 8 * column, 12)[1], 255);
    if (last >= 0 && last != column) {
      EXPECT_EQ(p.at(4 + 8 * last, 12)[1], 0);
    }
    last = column;
  }
}

TEST_F(DrawListTest, TexturesChangedAfterTheirUploadShowTheChangedRowsAndKeepTheRest) {
  // An 8 x 8 red texture drawn 32 pixels wide: texture row r covers screen rows 8 + 4r .. 11 + 4r.
  const auto texture = BlockTexture(2, 4, {0xff0000ff, 0xff0000ff, 0xff0000ff, 0xff0000ff});
  AddSprite("s", texture, {0, 0}, {0.5f, 0.5f}, 2);
  const auto colourAt = [](const Picture& p, int textureRow) {
    const std::uint8_t* px = p.at(32, 9 + 4 * textureRow);
    return std::array<int, 3>{px[0], px[1], px[2]};
  };
  using Rgb = std::array<int, 3>;
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
  EXPECT_EQ(colourAt(Draw(), 7), red);
  const auto block = [](int rows, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 8 * rows; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
  };
  texture->WritePixels(0, 4, 8, 4, block(4, 0, 255, 0));
  Picture p = Draw();
  EXPECT_EQ(colourAt(p, 1), red);
  EXPECT_EQ(colourAt(p, 7), green);
  texture->WritePixels(0, 0, 8, 2, block(2, 0, 0, 255));
  texture->WritePixels(0, 5, 8, 1, block(1, 0, 0, 255));
  p = Draw();
  EXPECT_EQ(colourAt(p, 0), blue);
  EXPECT_EQ(colourAt(p, 3), red);
  EXPECT_EQ(colourAt(p, 4), green);
  EXPECT_EQ(colourAt(p, 5), blue);
  EXPECT_EQ(colourAt(p, 7), green);
  texture->ClearPixels();
  p = Draw();
  EXPECT_EQ(colourAt(p, 0), black);
  EXPECT_EQ(colourAt(p, 7), black);
}

TEST_F(DrawListTest, CameraPointsRoundTripThroughTheScreen) {
  camera->transform().SetLocalPosition({2, 1, -10});
  const glm::vec3 screen = camera->WorldToScreenPoint({3, 2, 0});
  EXPECT_NEAR(screen.x, 32 + 8, 1e-3);
  EXPECT_NEAR(screen.y, 24 + 8, 1e-3);
  EXPECT_NEAR(screen.z, 10, 1e-3);
  const glm::vec3 back = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, 3, 1e-3);
  EXPECT_NEAR(back.y, 2, 1e-3);
  EXPECT_NEAR(back.z, 0, 1e-3);
  // A zero-sized target keeps the matrices finite.
  engine::Device::info().screenWidth = 0;
  EXPECT_TRUE(std::isfinite(camera->ViewportPointToRay({1, 1}).origin.x));
  // So does a size too small to see anything (set by code: files refuse it).
  engine::Device::info().screenWidth = kWidth;
  for (float size : {0.0f, 1e-45f}) {
    camera->orthographicSize = size;
    EXPECT_TRUE(std::isfinite(camera->ScreenToWorldPoint({10, 10, 5}).x)) << size;
    EXPECT_TRUE(std::isfinite(camera->WorldToScreenPoint({1, 1, 0}).y)) << size;
  }
}

// The location materials draw their sprites through the tinted sprite shader: a white sprite
// takes the material's colour.
TEST_F(DrawListTest, LocationMaterialsTintTheirSprites) {
  struct Case {
    const char* material;
    int r, g, b;
  };
  const Case cases[] = {{"materials/location_inside.json", 255, 224, 184},
                        {"materials/location_outside.json", 204, 235, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material);
    engine::SpriteRenderer& sprite = AddSprite("Wall", BlockTexture(1, 4, {0xffffffff}), {0, 0}, {0.5f, 0.5f}, 1);
    sprite.material = engine::Resources::Load<engine::Material>(c.material);
    const Picture p = Draw();
    EXPECT_NEAR(p.at(32, 24)[0], c.r, 2);
    EXPECT_NEAR(p.at(32, 24)[1], c.g, 2);
    EXPECT_NEAR(p.at(32, 24)[2], c.b, 2);
    engine::DestroyImmediate(sprite.gameObject());
  }
}

// A shader that does not compile is one error naming its file and the driver's log, not one
// per frame; the rest of the frame still draws.
TEST_F(DrawListTest, ABrokenShaderIsLoggedOnceAndDrawsNothing) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "shaders");
  std::ofstream(folder.path() / "shaders/broken.vert") << "void main() { gl_Position = undefinedThing; }\n";
  std::ofstream(folder.path() / "shaders/broken.frag") << "out vec4 c; void main() { c = vec4(1); }\n";
  engine::Resources::SetRoot(folder.path());
  auto material = engine::Material::Create(engine::Shader::LoadAsset("shaders/broken"));
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  AddSprite("broken", Quadrants(), {-2, 0}).material = {material, "broken.json"};
  AddSprite("fine", Quadrants(), {2, 0});
  engine::LogCapture log;
  Picture p;
  for (int frame = 0; frame < 3; ++frame) p = Draw();
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shaders/broken.vert: ")) << log.Texts(engine::LogLevel::Error)[0];
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "undefinedThing")) << log.Texts(engine::LogLevel::Error)[0];
  EXPECT_GT(p.at(48, 24)[0] + p.at(48, 24)[1] + p.at(48, 24)[2], 0);  // the fine sprite
}

// Camera values a file may not give: none of them can show a picture.
TEST(CameraFile, RefusesSizesAndClipPlanesThatSeeNothing) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "scenes");
  engine::Resources::SetRoot(folder.path());
  engine::RegisterRenderComponents();
  const std::pair<const char*, const char*> rows[] = {
      {R"("orthographicSize": 0)", "field 'orthographicSize'"},
      {R"("orthographicSize": 1e-45)", "field 'orthographicSize'"},
      {R"("orthographicSize": -1)", "field 'orthographicSize'"},
      {R"("nearClipPlane": 5, "farClipPlane": 5)", "farClipPlane 5 must lie at least"},
      {R"("farClipPlane": -2000)", "must lie at least"},
      {R"("depth": 1e39)", "field 'depth'"},
  };
  for (auto [fields, error] : rows) {
    std::ofstream(folder.path() / "scenes/c.json", std::ios::trunc)
        << R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", )" << fields << "}]}]}";
    std::string what = "loaded";
    try {
      engine::SceneFile::Load("scenes/c.json");
    } catch (const engine::AssetFileError& e) {
      what = e.what();
    }
    EXPECT_NE(what.find(error), std::string::npos) << fields << ": " << what;
    EXPECT_NE(what.find("object 'Cam': component 'Camera'"), std::string::npos) << what;
  }
  engine::ResetEngine();
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
}

}  // namespace
}  // namespace kestrune::testing
