#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fstream>

#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

// Files of the picture assets in a temporary asset folder.
class PictureAssets : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(folder.path()); }
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetRoot(KESTRUNE_ASSET_DIR);
  }
  void WritePng(const std::string& name, int w, int h, const std::vector<std::uint32_t>& abgr) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(abgr.data()), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_EQ(IMG_SavePNG(s, (folder.path() / name).c_str()), 0);
    SDL_FreeSurface(s);
  }
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / name) << text;
  }
  static std::string ErrorOf(auto&& load) {
    try {
      load();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  testing::TempFolder folder;
};

TEST_F(PictureAssets, PngLoadsPremultipliedWithRowsTopDown) {
  // Top row: opaque red, half-transparent white; bottom row: transparent green, opaque blue.
  WritePng("p.png", 2, 2, {0xff0000ff, 0x80ffffff, 0x0000ff00, 0xffff0000});
  auto t = Texture::LoadAsset("p.png");
  ASSERT_EQ(t->width(), 2);
  const auto& px = t->pixels();
  EXPECT_EQ(px[0], 255);  // red, top-left
  EXPECT_EQ(px[4], 128);  // white at alpha 128 is 128 grey
  EXPECT_EQ(px[7], 128);
  EXPECT_EQ(px[9], 0);     // transparent green keeps no colour
  EXPECT_EQ(px[14], 255);  // blue, bottom-right
  EXPECT_TRUE(t->AnyVisible(0, 0, 1, 1));
  EXPECT_FALSE(t->AnyVisible(0, 1, 1, 1));
  EXPECT_NE(ErrorOf([] { Texture::LoadAsset("missing.png"); }).find("missing.png"), std::string::npos);
}

TEST_F(PictureAssets, SheetSpritesAndTheirErrors) {
  WritePng("s.png", 4, 2, std::vector<std::uint32_t>(8, 0xffffffff));
  WriteText("s.sheet.json", R"({"texture": "s.png", "pixelsPerUnit": 2,
    "sprites": [{"name": "a", "rect": [0, 0, 2, 2], "pivot": [0, 0]}, {"name": "wide", "rect": [2, 0, 4, 2]}]})");
  auto a = Resources::Load<Sprite>("s.sheet.json:a");
  EXPECT_EQ(a->pixelsPerUnit(), 2);
  EXPECT_EQ(a->localBounds(), glm::vec4(0, 0, 1, 1));
  EXPECT_TRUE(a->hasVisiblePixels());
  EXPECT_EQ(a->uvRect(), glm::vec4(0, 0, 0.5f, 1));
  // Both sprites of a sheet share its texture.
  EXPECT_EQ(Resources::Load<Sprite>("s.sheet.json:a")->texture(), a->texture());

  const std::string leaves = ErrorOf([] { Sprite::LoadAsset("s.sheet.json:wide"); });
  EXPECT_NE(leaves.find("s.sheet.json sprite 'wide'"), std::string::npos) << leaves;
  EXPECT_NE(leaves.find("leaves"), std::string::npos) << leaves;
  EXPECT_NE(ErrorOf([] { Sprite::LoadAsset("s.sheet.json:none"); }).find("no sprite named 'none'"),
            std::string::npos);
  WriteText("point.sheet.json", R"({"texture": "p.png", "filter": "Point", "sprites": [{"name": "a"}]})");
  WritePng("p.png", 1, 1, {0xffffffff});
  EXPECT_EQ(Sprite::LoadAsset("point.sheet.json:a")->texture()->filter(), FilterMode::Point);
  WriteText("bad_filter.sheet.json", R"({"texture": "q.png", "filter": "Blurry", "sprites": []})");
  WritePng("q.png", 1, 1, {0xffffffff});
  EXPECT_NE(ErrorOf([] { Sprite::LoadAsset("bad_filter.sheet.json:a"); }).find("'filter'"),
            std::string::npos);
  WriteText("zero.sheet.json", R"({"texture": "s.png", "pixelsPerUnit": 0, "sprites": []})");
  EXPECT_NE(ErrorOf([] {
              Sprite::LoadAsset("zero.sheet.json:a");
            }).find("'pixelsPerUnit' must be a number above 0"),
            std::string::npos);
}

TEST_F(PictureAssets, MaterialFilesNameTheirBadField) {
  std::filesystem::create_directories(folder.path() / "shaders");
  for (const char* ext : {".vert", ".frag"})
    std::filesystem::copy_file(
        std::filesystem::path(KESTRUNE_ASSET_DIR) / "shaders" / (std::string("sprite") + ext),
        folder.path() / "shaders" / (std::string("sprite") + ext));
  WriteText("mask.json", R"({"shader": "shaders/sprite", "stencil": "WriteMask", "alphaCutoff": 0.5})");
  auto m = Material::LoadAsset("mask.json");
  EXPECT_EQ(m->stencil, StencilMode::WriteMask);
  EXPECT_EQ(m->alphaCutoff, 0.5f);
  WriteText("bad.json", R"({"shader": "shaders/sprite", "stencil": "Sometimes"})");
  EXPECT_NE(ErrorOf([] { Material::LoadAsset("bad.json"); }).find("bad.json: 'stencil'"), std::string::npos);
  WriteText("noshader.json", R"({"shader": "shaders/none"})");
  EXPECT_NE(ErrorOf([] { Material::LoadAsset("noshader.json"); }).find("noshader.json"), std::string::npos);
}

}  // namespace
}  // namespace kestrune::engine
