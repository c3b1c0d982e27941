/*
 * Checks that pictures, sprite files and material files load with the expected values, and that
 * bad ones throw an error telling the author what to correct. The fixture points the shared
 * Resources root at a temporary folder, so a test first writes its small files there and then
 * loads them by relative name. Failures are read through ErrorOf, which turns a thrown exception
 * into text that the tests compare or search. The two table tests write one faulty file per row
 * under a reused name and look for the row's expected fragment in the message.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>

#include "engine/core/files/resources.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

// Files of the picture assets in a temporary asset folder.
class PictureAssets : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(folder.path()); }
  // The root and the cache are shared by the whole test program. The cache is emptied so that a
  // name such as p.png can't bring this folder's asset into a later test, and the root goes back
  // to the real assets.
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetRoot(KESTRUNE_ASSET_DIR);
  }
  // Takes w * h pixels in row order from the top, each written as 0xAABBGGRR: 0xff0000ff is opaque
  // red, 0xffff0000 opaque blue.
  void WritePng(const std::string& name, int w, int h, const std::vector<std::uint32_t>& abgr) {
    // The surface borrows the caller's pixels instead of copying them, so the vector must outlive
    // it. The const_cast is there because SDL takes a plain void pointer; saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(abgr.data()), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_EQ(IMG_SavePNG(s, (folder.path() / name).c_str()), 0);
    SDL_FreeSurface(s);
  }
  void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / name) << text;
  }
  // Gives the exception's text, or an empty string when the load succeeds. A search for a
  // non-empty fragment therefore also fails when nothing was thrown.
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
  // Four bytes a pixel, red first: pixel n starts at 4 * n, so index 7 is the second pixel's
  // alpha, 9 the third's green and 14 the fourth's blue.
  const auto& px = t->pixels();
  EXPECT_EQ(px[0], 255);  // red, top-left
  // Premultiplied: 255 * 128 / 255 = 128.
  EXPECT_EQ(px[4], 128);  // white at alpha 128 is 128 grey
  EXPECT_EQ(px[7], 128);
  EXPECT_EQ(px[9], 0);     // transparent green keeps no colour
  EXPECT_EQ(px[14], 255);  // blue, bottom-right
  EXPECT_TRUE(t->AnyVisible(0, 0, 1, 1));
  EXPECT_FALSE(t->AnyVisible(0, 1, 1, 1));
  EXPECT_NE(ErrorOf([] { Texture::LoadAsset("missing.png"); }).find("missing.png"), std::string::npos);
}

TEST_F(PictureAssets, WhatIsNoRegularFileIsRefusedWithoutBlocking) {
  // Opening a FIFO to read waits until something writes to it, and /dev/zero never ends, so the
  // kind of file has to be checked before any reading. The link's message says "a device", so the
  // check looks at the link's target.
  ASSERT_EQ(mkfifo((folder.path() / "fifo.png").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.png");
  alarm(20);  // a blocked open ends the test program instead of hanging it
  EXPECT_EQ(ErrorOf([] { Texture::LoadAsset("fifo.png"); }),
            "Can't read the image fifo.png: it is not a regular file but a FIFO");
  EXPECT_EQ(ErrorOf([] { Texture::LoadAsset("zero.png"); }),
            "Can't read the image zero.png: it is not a regular file but a device");
  // Cancels the pending alarm, which would otherwise end the program during a later test.
  alarm(0);
}

TEST_F(PictureAssets, SheetSpritesAndTheirErrors) {
  WritePng("s.png", 4, 2, std::vector<std::uint32_t>(8, 0xffffffff));
  WriteText("s.sheet.json", R"({"texture": "s.png", "pixelsPerUnit": 2,
    "sprites": [{"name": "a", "rect": [0, 0, 2, 2], "pivot": [0, 0]}, {"name": "b", "rect": [2, 0, 2, 2]}]})");
  auto a = Resources::Load<Sprite>("s.sheet.json:a");
  EXPECT_EQ(a->pixelsPerUnit(), 2);
  // The 2 x 2 pixel cell at 2 pixels per unit is 1 x 1 unit, and pivot (0, 0) puts its corner on
  // the origin.
  EXPECT_EQ(a->localBounds(), glm::vec4(0, 0, 1, 1));
  EXPECT_TRUE(a->hasVisiblePixels());
  // The cell covers 2 of 4 columns and both rows: 2 / 4 = 0.5 and 2 / 2 = 1.
  EXPECT_EQ(a->uvRect(), glm::vec4(0, 0, 0.5f, 1));
  // Both sprites of a sheet share its texture.
  EXPECT_EQ(Resources::Load<Sprite>("s.sheet.json:a")->texture(), a->texture());

  EXPECT_NE(ErrorOf([] { Sprite::LoadAsset("s.sheet.json:none"); }).find("no sprite named 'none'"),
            std::string::npos);
  WriteText("point.sheet.json", R"({"texture": "p.png", "filter": "Point", "sprites": [{"name": "a"}]})");
  WritePng("p.png", 1, 1, {0xffffffff});
  EXPECT_EQ(Sprite::LoadAsset("point.sheet.json:a")->texture()->filter(), FilterMode::Point);
}

// A PNG header: the signature and an IHDR chunk declaring w x h RGBA pixels, with no image data.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
  std::string out = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal starts with a NUL byte; without it the string would be
  // empty.
  out += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers with the highest byte first: 30000 is 0x7530, written as 00 00 75 30.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
  out += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  return out;
}

// Sheets, single sprites and pictures as a hostile author writes them: each is refused with
// the file and the place named, and nothing is allocated for a picture too large.
TEST_F(PictureAssets, BadSpriteFilesAreRefusedNamingFileAndField) {
  // A valid 4 x 2 picture, so that rows using it fail for their JSON and not for their texture.
  WritePng("s.png", 4, 2, std::vector<std::uint32_t>(8, 0xffffffff));
  // Decoded at four bytes a pixel this would take 3.6 GB, so the refusal has to come from the
  // declared size.
  WriteText("huge.png", PngHeader(30000, 30000));
  WriteText("wide.png", PngHeader(8192, 8192));
  WriteText("text.png", "not a picture");
  WriteText("anim.json", R"({"frames": []})");
  // The opening shared by the sheet rows; each appends its entries and the closing brackets.
  const std::string sheet = R"({"texture": "s.png", "sprites": [)";
  struct Row {
    const char* name;
    // A std::string, since a C string would end at the NUL byte that one row contains.
    std::string file;  // written as x.sheet.json, or x.sprite.json when the path has no ':'
    std::string path;
    // Only a part of the message, so a row states just the file, field or reason it is about.
    std::string error;
  };
  // Some numbers are picked to get past simpler checks: 1e30 is a finite float, and 1e-45 is still
  // above zero as a float. The cell [2, 0, 4, 2] ends at column 2 + 4 = 6 of a 4-pixel-wide
  // picture.
  const Row rows[] = {
      {"unknown sheet key", R"({"texture": "s.png", "pixelPerUnit": 2, "sprites": []})", "x.sheet.json:a",
       "x.sheet.json: field 'pixelPerUnit': unknown key"},
      {"unknown entry key", sheet + R"({"name": "a", "pivt": [0, 0]}]})", "x.sheet.json:a",
       "field 'sprites[0].pivt': unknown key"},
      {"unknown sprite key", R"({"texture": "s.png", "rec": [0, 0, 1, 1]})", "x.sprite.json",
       "x.sprite.json: field 'rec': unknown key"},
      {"NUL byte", std::string("{\"texture\": \"s.png\",\0 \"sprites\": []}", 36), "x.sheet.json:a",
       "x.sheet.json: holds a NUL byte"},
      {"huge pivot", sheet + R"({"name": "a", "pivot": [1e30, 0]}]})", "x.sheet.json:a",
       "field 'sprites[0].pivot': 1e+30 is out of range"},
      {"tiny pixels per unit", R"({"texture": "s.png", "pixelsPerUnit": 1e-30, "sprites": []})", "x.sheet.json:a",
       "field 'pixelsPerUnit'"},
      {"denormal pixels per unit", sheet + R"({"name": "a", "pixelsPerUnit": 1e-45}]})", "x.sheet.json:a",
       "field 'sprites[0].pixelsPerUnit'"},
      {"zero pixels per unit", R"({"texture": "s.png", "pixelsPerUnit": 0})", "x.sprite.json",
       "field 'pixelsPerUnit'"},
      {"negative cell size", sheet + R"({"name": "a", "rect": [0, 0, -2, 2]}]})", "x.sheet.json:a",
       "field 'sprites[0].rect'"},
      {"cell outside the picture", sheet + R"({"name": "a"}, {"name": "w", "rect": [2, 0, 4, 2]}]})",
       "x.sheet.json:a", "field 'sprites[1]': The rectangle (2, 0, 4, 2) leaves the 4 x 2 texture"},
      {"duplicate cell name", sheet + R"({"name": "a"}, {"name": "a"}]})", "x.sheet.json:a",
       "field 'sprites[1]': the name 'a' is used twice"},
      {"entry without a name", sheet + R"({"rect": [0, 0, 1, 1]}]})", "x.sheet.json:a",
       "field 'sprites[0]': a sheet entry needs a \"name\""},
      {"sheet named as a sprite", sheet + R"({"name": "a"}]})", "x.sprite.json", "is a sheet"},
      {"sprite named as a sheet", R"({"texture": "s.png"})", "x.sprite.json:a", "is a single sprite file"},
      {"animation as a sprite", R"({"frames": []})", "x.sprite.json", "is an animation, not a sprite"},
      {"bad filter", R"({"texture": "s.png", "filter": "Blurry", "sprites": []})", "x.sheet.json:a",
       "field 'filter'"},
      {"declared 30000 x 30000", R"({"texture": "huge.png", "sprites": []})", "x.sheet.json:a",
       "huge.png declares 30000 x 30000 pixels"},
      {"declared beyond the pixel cap", R"({"texture": "wide.png"})", "x.sprite.json", "wide.png declares 8192 x 8192"},
      {"not a PNG", R"({"texture": "text.png"})", "x.sprite.json", "text.png is not a PNG file"},
      {"texture outside the folder", R"({"texture": "../s.png"})", "x.sprite.json", "not inside the asset folder"},
  };
  for (const Row& row : rows) {
    // Rows reuse the same file names, so nothing kept from an earlier row may answer for this one.
    Resources::ClearCache();
    const bool single = row.path.find(':') == std::string::npos;
    // The part after the colon names a sprite inside the file: "x.sheet.json:a" is written as
    // x.sheet.json but loaded by its full path.
    const std::string path = single ? row.path : row.path.substr(0, row.path.find(':'));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // load below.
    std::ofstream(folder.path() / path, std::ios::binary | std::ios::trunc) << row.file;
    const std::string error = ErrorOf([&] { Resources::Load<Sprite>(row.path); });
    EXPECT_NE(error.find(row.error), std::string::npos) << row.name << ": " << error;
  }
}

TEST_F(PictureAssets, MaterialFilesNameTheirBadField) {
  // The root is the temporary folder, so the shader pair that "shaders/sprite" refers to must be
  // copied there. Otherwise each row would fail on its shader instead of its own fault.
  std::filesystem::create_directories(folder.path() / "shaders");
  for (const char* ext : {".vert", ".frag"})
    std::filesystem::copy_file(
        std::filesystem::path(KESTRUNE_ASSET_DIR) / "shaders" / (std::string("sprite") + ext),
        folder.path() / "shaders" / (std::string("sprite") + ext));
  WriteText("mask.json", R"({"shader": "shaders/sprite", "stencil": "WriteMask", "alphaCutoff": 0.5})");
  auto m = Material::LoadAsset("mask.json");
  EXPECT_EQ(m->stencil, StencilMode::WriteMask);
  EXPECT_EQ(m->alphaCutoff, 0.5f);
  // 1e39 is a valid JSON number but beyond the largest float, about 3.4e38. The last row's NUL
  // follows a complete object, so the whole file has to be checked, not just the part that parses.
  const struct {
    std::string file;
    const char* error;
  } rows[] = {
      {R"({"shader": "shaders/sprite", "stencil": "Sometimes"})", "bad.json: 'stencil'"},
      {R"({"shader": "shaders/none"})", "bad.json"},
      {R"({"shader": "shaders/sprite", "stencl": "WriteMask"})", "bad.json: field 'stencl': unknown key"},
      {R"({"shader": "shaders/sprite", "floats": {"_Cut": 1e39}})", "floats._Cut must be a number within the float"},
      {R"({"shader": "shaders/sprite", "colors": {"_Tint": [1, 1, 1, -1e39]}})", "colors._Tint must be"},
      {R"({"shader": "shaders/sprite", "alphaCutoff": 2})", "'alphaCutoff' must be 0 to 1"},
      {std::string("{\"shader\": \"shaders/sprite\"}\n\0", 30), "bad.json: holds a NUL byte"},
  };
  for (const auto& row : rows) {
    WriteText("bad.json", row.file);
    EXPECT_NE(ErrorOf([] { Material::LoadAsset("bad.json"); }).find(row.error), std::string::npos) << row.file;
  }
}

}  // namespace
}  // namespace kestrune::engine
