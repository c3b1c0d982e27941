/*
 * Checks mesh renderers from two sides: what a scene file may say about one, and which mesh
 * reaches the screen. The file tests wrap one component's JSON in a one-object scene, write it
 * into a temporary asset folder and load it through SceneFile, expecting a filled component or a
 * refusal. The drawing test builds its renderer in code, switches between the own and the shared
 * mesh, and reads single pixels of each rendered frame.
 */
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/scenes/scene_file.h"
#include "engine/render/render_components.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

// Scene files with mesh renderers, in an asset folder holding the soft-edge line material.
class MeshRendererFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngine();
    engine::RegisterRenderComponents();
    namespace fs = std::filesystem;
    const fs::path assets = KESTRUNE_ASSET_DIR;
    for (const char* dir : {"scenes", "shaders", "materials", "sprites"}) fs::create_directories(folder.path() / dir);
    for (const char* file : {"shaders/line_soft_edge.vert", "shaders/line_soft_edge.frag",
                             "materials/line_soft_edge.json", "sprites/line_water.png"})
      fs::copy_file(assets / file, folder.path() / file);
    engine::Resources::SetRoot(folder.path().string());
  }
  void TearDown() override { engine::ResetEngine(); }

  engine::Scene& Load(const std::string& renderer) {
    // The stream is a temporary, so it is flushed and closed at the semicolon, before SceneFile
    // reads the file. Truncating lets one test load several versions in turn under the same name.
    std::ofstream(folder.path() / "scenes/test.json", std::ios::trunc)
        << R"({ "scene": "test", "objects": [ { "id": 1, "name": "Channel", "components": [ )" << renderer
        << " ] } ] }";
    return engine::SceneFile::Load("scenes/test.json");
  }

  TempFolder folder;
};

TEST_F(MeshRendererFileTest, ReadsMaterialAndTexture) {
  engine::Scene& scene = Load(R"({ "type": "MeshRenderer", "material": { "asset": "materials/line_soft_edge.json" },
       "texture": { "asset": "sprites/line_water.png" }, "sortingOrder": 3 })");
  auto* renderer = scene.GetRoot(0).GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->material->shader().name(), "shaders/line_soft_edge");
  ASSERT_NE(renderer->texture.get(), nullptr);
  EXPECT_EQ(renderer->texture->width(), 128);
  EXPECT_EQ(renderer->sortingOrder, 3);
}

TEST_F(MeshRendererFileTest, RefusesAMeshWithoutItsMaterial) {
  // The rows leave out the material, with and without a texture, and then name a material file and
  // a texture file that the folder doesn't hold.
  const std::vector<Refusal<>> rows = {
      {R"({ "type": "MeshRenderer" })", "scenes/test.json"},
      {R"({ "type": "MeshRenderer", "texture": { "asset": "sprites/line_water.png" } })", "material"},
      {R"({ "type": "MeshRenderer", "material": { "asset": "materials/nowhere.json" } })", "materials/nowhere.json"},
      {R"({ "type": "MeshRenderer", "material": { "asset": "materials/line_soft_edge.json" },
           "texture": { "asset": "sprites/none.png" } })", "texture"},
  };
  ExpectRefusals(rows, [&](const std::string& renderer) { Load(renderer); },
                 [](const Refusal<>&, const std::string& message) {
                   EXPECT_NE(message.find("scenes/test.json"), std::string::npos) << message;
                   EXPECT_NE(message.find("Channel"), std::string::npos) << message;
                 });
}

class MeshRendererDrawTest : public RenderFixture {};

// A shared mesh is drawn in place of the renderer's own, and reading none draws the own again.
TEST_F(MeshRendererDrawTest, DrawsTheSharedMeshInsteadOfItsOwn) {
  auto& r = Make("mesh").AddComponent<engine::MeshRenderer>();
  auto square = [](float x0, float x1) {
    engine::Mesh m;
    m.positions = {{x0, -1, 0}, {x1, -1, 0}, {x1, 1, 0}, {x0, 1, 0}};
    // One red per vertex: against the black background, channel 0 alone tells whether a square
    // covers a pixel.
    m.colors.assign(4, {1, 0, 0, 1});
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
  };
  r.mesh = square(-3, -1);  // left of the centre
  auto shared = std::make_shared<engine::Mesh>(square(1, 3));
  r.sharedMesh = shared;
  // At 8 pixels per unit, pixel (16, 24) is world (-2, 0), inside the own square, and pixel (48,
  // 24) is world (2, 0), inside the shared one.
  Picture p = Draw();
  EXPECT_EQ(p.at(16, 24)[0], 0);
  EXPECT_EQ(p.at(48, 24)[0], 255);
  shared->positions[0].x = shared->positions[3].x = 0;  // the owner rewrites it: drawn as it is now
  // Pixel (34, 24) is world x = 0.25: outside the shared square while it began at 1, inside now
  // that it begins at 0.
  p = Draw();
  EXPECT_EQ(p.at(34, 24)[0], 255);
  r.sharedMesh = nullptr;
  p = Draw();
  EXPECT_EQ(p.at(16, 24)[0], 255);
  EXPECT_EQ(p.at(48, 24)[0], 0);
}

}  // namespace
}  // namespace kestrune::testing
