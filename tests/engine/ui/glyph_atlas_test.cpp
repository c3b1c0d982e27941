#include "engine/ui/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <SDL_ttf.h>

#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

class GlyphAtlasTest : public RenderFixture {};

// Coverage (alpha) of the atlas texel at column x, row y.
int Alpha(const engine::Texture& texture, int x, int y) {
  return texture.pixels()[(static_cast<std::size_t>(y) * texture.width() + x) * 4 + 3];
}

TEST_F(GlyphAtlasTest, GlyphBitmapsHoldTheirInkAndOneClearPixelAround) {
  const auto font = engine::Resources::Load<engine::Font>("fonts/quicksand.json");
  engine::GlyphAtlas& atlas = font->Atlas(24);
  for (const char32_t cp : {U'8', U'o', U'T', U'-', U'.', U'g'}) {
    for (const bool bold : {false, true}) {
      SCOPED_TRACE(static_cast<int>(cp) * 2 + bold);
      const engine::GlyphAtlas::Glyph* glyph = atlas.Find(cp, bold);
      ASSERT_NE(glyph, nullptr);
      ASSERT_GT(glyph->width, 2);
      ASSERT_GT(glyph->height, 2);
      // Placed within the line's box: from its top, no lower than the line is high.
      EXPECT_GE(glyph->top, 0);
      EXPECT_LE(glyph->top + glyph->height, atlas.lineHeight() + 1);
      const engine::Texture& texture = *atlas.texture();
      const int x0 = static_cast<int>(std::lround(glyph->uv.x * engine::GlyphAtlas::kSide));
      const int y0 = static_cast<int>(std::lround(glyph->uv.y * engine::GlyphAtlas::kSide));
      const int x1 = x0 + glyph->width - 1, y1 = y0 + glyph->height - 1;
      // Each edge line of the bitmap is clear and the one inside it shows ink, unless the ink
      // reaches the face's own box there (then the edge line itself shows ink).
      const auto rowInk = [&](int y) {
        int sum = 0;
        for (int x = x0; x <= x1; ++x) sum += Alpha(texture, x, y);
        return sum;
      };
      const auto columnInk = [&](int x) {
        int sum = 0;
        for (int y = y0; y <= y1; ++y) sum += Alpha(texture, x, y);
        return sum;
      };
      const struct {
        int edge, inside;
      } sides[] = {{rowInk(y0), rowInk(y0 + 1)},
                   {rowInk(y1), rowInk(y1 - 1)},
                   {columnInk(x0), columnInk(x0 + 1)},
                   {columnInk(x1), columnInk(x1 - 1)}};
      for (const auto& side : sides) EXPECT_TRUE(side.edge > 0 || side.inside > 0);
      // The face's box is much taller than a minus sign or a full stop: those are trimmed.
      if (cp == U'-' || cp == U'.') {
        EXPECT_LT(glyph->height, atlas.lineHeight() / 2);
        EXPECT_EQ(sides[0].edge, 0);
        EXPECT_EQ(sides[1].edge, 0);
      }
    }
  }
}

TEST_F(GlyphAtlasTest, KerningIsTheFontsForEveryPairAlsoAmongManyOthers) {
  // DejaVu Sans carries the kerning table the font renderer reads.
  constexpr const char* kFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  TempFolder folder;
  std::ofstream(folder.path() / "dejavu.json") << R"({"file": ")" << kFile << R"("})";
  engine::Resources::SetRoot(folder.path().string());
  const auto font = engine::Font::LoadAsset("dejavu.json");
  engine::GlyphAtlas& atlas = font->Atlas(48);
  TTF_Font* face = TTF_OpenFont(kFile, 48);
  ASSERT_NE(face, nullptr);
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  int kerned = 0;
  // Pairs asked in turn and again, far more than the atlas keeps at once.
  for (int round = 0; round < 2; ++round)
    for (char32_t l = 0x20; l < 0x7F; ++l)
      for (char32_t r = 0x20; r < 0x7F; ++r) {
        const int expected = TTF_GetFontKerningSizeGlyphs32(face, l, r);
        kerned += expected != 0;
        ASSERT_EQ(atlas.Kerning(l, r, false), static_cast<float>(expected)) << static_cast<int>(l) << " " << static_cast<int>(r);
      }
  TTF_CloseFont(face);
  EXPECT_GT(kerned, 10);
}

TEST_F(GlyphAtlasTest, GlyphsFoundAfterTheAtlasWasEmptiedShowTheirNewPlace) {
  const auto font = engine::Resources::Load<engine::Font>("fonts/quicksand.json");
  engine::GlyphAtlas& atlas = font->Atlas(256);
  ASSERT_NE(atlas.Find(U'A', false), nullptr);
  const std::uint32_t generation = atlas.generation();
  // Big glyphs fill the texture until it is emptied.
  for (char32_t cp = U'B'; cp <= U'z' && atlas.generation() == generation; ++cp) atlas.Find(cp, cp % 2 == 0);
  ASSERT_NE(atlas.generation(), generation);
  const engine::GlyphAtlas::Glyph* a = atlas.Find(U'A', false);
  ASSERT_NE(a, nullptr);
  // Its bitmap is in the emptied texture again: some of it shows.
  const int x0 = static_cast<int>(std::lround(a->uv.x * engine::GlyphAtlas::kSide));
  const int y0 = static_cast<int>(std::lround(a->uv.y * engine::GlyphAtlas::kSide));
  int ink = 0;
  for (int y = y0; y < y0 + a->height; ++y)
    for (int x = x0; x < x0 + a->width; ++x) ink += Alpha(*atlas.texture(), x, y) > 128;
  EXPECT_GT(ink, a->width * a->height / 8);
  EXPECT_EQ(atlas.Find(U'A', false), a);
}

}  // namespace
}  // namespace kestrune::testing
