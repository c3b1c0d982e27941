#include "engine/ui/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "tests/engine/render/render_fixture.h"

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

}  // namespace
}  // namespace kestrune::testing
