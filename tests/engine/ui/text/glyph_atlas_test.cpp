#include "engine/ui/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <SDL_ttf.h>

#include "engine/core/files/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/text/font.h"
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

// The bitmap stands where the font puts the ink: from its left bearing (negative for a "j", an
// accented capital or a combining accent, which reach left of their origin) to its right edge.
TEST_F(GlyphAtlasTest, BitmapsStartAtTheInksLeftEdgeAlsoLeftOfTheOrigin) {
  constexpr const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
  constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  const struct {
    const char* font;
    const char* file;
    int size;
    char32_t codePoint;
  } cases[] = {
      {"fonts/quicksand.json", kQuicksand, 36, U'j'},
      {"fonts/noto_sans.json", kNoto, 256, U'j'},
      {"fonts/noto_sans.json", kNoto, 48, U'\u01F0'},   // j with caron
      {"fonts/noto_sans.json", kNoto, 36, U'\u038C'},   // capital omicron with tonos
      {"fonts/noto_sans.json", kNoto, 256, U'\u0301'},  // combining acute
      {"fonts/noto_sans.json", kNoto, 48, U'A'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.size) + " U+" + std::to_string(c.codePoint));
    // The atlas first: it starts the font renderer.
    const engine::GlyphAtlas::Glyph* glyph =
        engine::Resources::Load<engine::Font>(c.font)->Atlas(c.size).Find(c.codePoint, false);
    ASSERT_NE(glyph, nullptr);
    TTF_Font* face = TTF_OpenFont(c.file, c.size);
    ASSERT_NE(face, nullptr);
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    ASSERT_EQ(TTF_GlyphMetrics32(face, c.codePoint, &minX, &maxX, &minY, &maxY, &advance), 0);
    TTF_CloseFont(face);
    // At most the one clear pixel left of the ink, and the ink's right edge inside the bitmap.
    EXPECT_LE(glyph->left, minX);
    EXPECT_GE(glyph->left, minX - 1);
    EXPECT_GE(glyph->left + glyph->width, maxX);
    EXPECT_LE(glyph->left + glyph->width, maxX + 1);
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

// Ink of a glyph's bitmap in its page: texels over half covered.
int InkOf(const engine::GlyphAtlas& atlas, const engine::GlyphAtlas::Glyph& g) {
  const int x0 = static_cast<int>(std::lround(g.uv.x * engine::GlyphAtlas::kSide));
  const int y0 = static_cast<int>(std::lround(g.uv.y * engine::GlyphAtlas::kSide));
  int ink = 0;
  for (int y = y0; y < y0 + g.height; ++y)
    for (int x = x0; x < x0 + g.width; ++x) ink += Alpha(*atlas.texture(g.page), x, y) > 128;
  return ink;
}

// Big glyphs fill pages up to the bound; then the page drawn from least recently is emptied
// for new ones, and a glyph of it is rendered again on its next use. Glyphs drawn in the
// current pass keep their place: when only their pages are left, a new glyph finds no room.
TEST_F(GlyphAtlasTest, PagesAreBoundedAndThoseOfTheCurrentPassStay) {
  const auto font = engine::Resources::Load<engine::Font>("fonts/quicksand.json");
  engine::GlyphAtlas& atlas = font->Atlas(256);
  engine::GlyphAtlas::BeginDrawPass();
  const engine::GlyphAtlas::Glyph* a = atlas.Find(U'A', false);
  ASSERT_NE(a, nullptr);
  const int inkOfA = InkOf(atlas, *a);
  EXPECT_GT(inkOfA, a->width * a->height / 8);
  // A glyph per pass, far more than the bound holds.
  const std::uint32_t generation = atlas.generation();
  for (char32_t cp = U'B'; cp < 0x180; ++cp) {
    engine::GlyphAtlas::BeginDrawPass();
    bool noRoom = false;
    ASSERT_NE(atlas.Find(cp, true, &noRoom), nullptr);
    EXPECT_FALSE(noRoom);
    EXPECT_LE(atlas.pageCount(), engine::GlyphAtlas::kMaxPages);
  }
  ASSERT_EQ(atlas.pageCount(), engine::GlyphAtlas::kMaxPages);
  ASSERT_NE(atlas.generation(), generation);
  EXPECT_FALSE(a->rendered);  // its page went first
  engine::GlyphAtlas::BeginDrawPass();
  ASSERT_EQ(atlas.Find(U'A', false), a);
  EXPECT_EQ(InkOf(atlas, *a), inkOfA);

  // All in one pass: the first glyph's pixels stay while the pages fill.
  engine::GlyphAtlas::BeginDrawPass();
  const engine::GlyphAtlas::Glyph* first = atlas.Find(U'0', false);
  ASSERT_NE(first, nullptr);
  const glm::vec4 firstUv = first->uv;
  const int inkOfFirst = InkOf(atlas, *first);
  bool noRoom = false;
  for (char32_t cp = 0x100; cp < 0x180 && !noRoom; ++cp) atlas.Find(cp, false, &noRoom);
  EXPECT_TRUE(noRoom);
  EXPECT_TRUE(first->rendered);
  EXPECT_EQ(first->uv, firstUv);
  EXPECT_EQ(InkOf(atlas, *first), inkOfFirst);
}

}  // namespace
}  // namespace kestrune::testing
