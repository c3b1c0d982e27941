/*
 * Turns a string into coloured glyph quads and adds them to a UI mesh. Layout picks the atlas,
 * parses the markup, breaks lines and emits quads relative to the rect's min corner;
 * OnPopulateMesh repeats that only when an input or the atlas generation changed, then shifts and
 * tints the kept quads. The results live in members that const methods rewrite, so order matters:
 * EmitQuads reads the lines BreakLines left, and both need the atlas.
 */
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/platform/log.h"
#include "engine/render/texture.h"

namespace kestrune::engine {

void Text::DescribeFields(FieldSet<Text>& f) {
  f.Add("text", &Text::text)
      .Add("font", &Text::font)
      .Add("fontSize", &Text::fontSize, {Font::kMinPixelSize, Font::kMaxPixelSize})
      .Add("fontStyle", &Text::fontStyle, {0, FontStyle::Bold | FontStyle::Underline})
      .Add("alignment", &Text::alignment)
      .Add("wrap", &Text::wrap)
      .Add("richText", &Text::richText)
      .Add("lineSpacing", &Text::lineSpacing, {0, 10});
}

Texture* Text::mainTexture() const { return atlas_ ? atlas_->texture().get() : nullptr; }

void Text::ForceMeshUpdate() {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  // Without a RectTransform the size of the last layout stands in, so only the other inputs can
  // make the layout stale.
  const glm::vec2 size = rect ? rect->LocalRectInParent().size : inputs_.size;
  if (!LayoutIsCurrent(size)) Layout(size);
}

void Text::OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const {
  if (!LayoutIsCurrent(rect.size)) Layout(rect.size);
  // The tint is applied here and is no layout input, so a new tint costs no new layout.
  const Color tint = drawColor();
  for (const Quad& q : quads_)
    mesh.AddQuad(rect.min + q.min, rect.min + q.max, q.uv,
                 {q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a});
}

bool Text::LayoutIsCurrent(glm::vec2 size) const {
  return inputs_.font == font.get() && inputs_.fontSize == fontSize && inputs_.lineSpacing == lineSpacing &&
         inputs_.fontStyle == fontStyle && inputs_.alignment == alignment && inputs_.wrap == wrap &&
         inputs_.richText == richText && inputs_.size == size && laidOutText_ == text &&
         (!atlas_ || inputs_.generation == atlas_->generation());
}

void Text::Layout(glm::vec2 size) const {
  // The inputs are stored before anything can fail. While atlas_ is null the generation is not
  // compared, so a failed layout counts as current and is not retried, or logged again, until an
  // input changes.
  inputs_ = {font.get(), fontSize, lineSpacing, fontStyle, alignment, wrap, richText, size, 0};
  laidOutText_ = text;
  quads_.clear();
  lines_.clear();
  layoutSize_ = {0, 0};
  atlas_ = nullptr;
  // Holding the font keeps the atlas it owns alive while atlas_ points to it, even after the field
  // is given another font.
  laidOutFont_ = font.shared();
  if (!font) return;
  // Set from code the size may be anything; NaN takes the smallest.
  const float pixels = std::isfinite(fontSize) ? std::nearbyint(fontSize) : 1.0f;
  try {
    // Clamped before the cast, because converting a float outside int's range is undefined: 1000
    // becomes 256 and 0 becomes 1.
    atlas_ = &font->Atlas(static_cast<int>(std::clamp(pixels, 1.0f, static_cast<float>(Font::kMaxPixelSize))));
  } catch (const std::exception& e) {
    // The font's file went away after it loaded: the text shows nothing, and says why.
    Log::Error(fmt::format("Text on {}: {}", gameObject().name(), e.what()));
    return;
  }
  ParseMarkup(text, richText, fontStyle, kMaxChars, chars_);
  // Rendering a glyph may fill and so empty the atlas, which loses the glyphs placed before:
  // then lay out once more into the emptied atlas.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read before any glyph lookup and compared after them: an equal value means no page was
    // emptied in between, so the quads' texture coordinates still hold.
    const std::uint32_t generation = atlas_->generation();
    BreakLines(wrap ? size.x : std::numeric_limits<float>::infinity());
    EmitQuads(size);
    inputs_.generation = atlas_->generation();
    if (inputs_.generation == generation) break;
  }
}

float Text::Advance(std::size_t index) const {
  const StyledChar& c = chars_[index];
  const bool bold = (c.style & FontStyle::Bold) != 0;
  const GlyphAtlas::Glyph* glyph = atlas_->Find(c.codePoint, bold);
  return glyph ? glyph->advance : 0.0f;
}

// Greedy line breaking into half-open ranges of chars_ with their widths. With advances of 10, no
// kerning and width 50, "aaa bbb" overflows at its second b (60 > 50) and becomes {0, 3, 30} and
// {4, 7, 30}.
void Text::BreakLines(float width) const {
  lines_.clear();
  const auto kerning = [&](std::size_t i, std::size_t lineStart) {
    // A pair is kerned only within one line and one face; the first character of a line has no
    // neighbour.
    if (i == lineStart || (chars_[i].style & FontStyle::Bold) != (chars_[i - 1].style & FontStyle::Bold)) return 0.0f;
    return atlas_->Kerning(chars_[i - 1].codePoint, chars_[i].codePoint, (chars_[i].style & FontStyle::Bold) != 0);
  };
  std::size_t start = 0, lastSpace = std::string::npos;
  float x = 0, widthAtSpace = 0;
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    const char32_t cp = chars_[i].codePoint;
    if (cp == U'\n') {
      lines_.push_back({start, i, x});
      start = i + 1;
      x = 0;
      lastSpace = std::string::npos;
      continue;
    }
    float advance = Advance(i) + kerning(i, start);
    // The test i > start leaves at least one character on a line however narrow it is, and a space
    // never forces a break, so trailing spaces may hang past the edge.
    if (x + advance > width && i > start && cp != U' ') {
      if (lastSpace != std::string::npos) {
        // Break at the last space, which is dropped; the rest of the word starts the new line.
        lines_.push_back({start, lastSpace, widthAtSpace});
        start = lastSpace + 1;
        x = 0;
        // The moved characters are measured again rather than subtracted, because the first of
        // them loses its kerning with the dropped space.
        for (std::size_t k = start; k < i; ++k) x += Advance(k) + kerning(k, start);
      } else {
        // One word longer than the line breaks at a character.
        lines_.push_back({start, i, x});
        start = i;
        x = 0;
      }
      lastSpace = std::string::npos;
      advance = Advance(i) + kerning(i, start);
    }
    if (cp == U' ') {
      lastSpace = i;
      // Taken before the space's own advance is added, so a dropped space does not shift centred
      // or right-aligned lines.
      widthAtSpace = x;
    }
    x += advance;
  }
  // The last line has no break to close it. It is added even for empty text, so EmitQuads can
  // subtract 1 from the line count without wrapping around.
  lines_.push_back({start, chars_.size(), x});
}

void Text::EmitQuads(glm::vec2 size) const {
  quads_.clear();
  const float fontHeight = atlas_->lineHeight();
  const float step = fontHeight * (std::isfinite(lineSpacing) ? std::max(lineSpacing, 0.0f) : 1.0f);
  // Three lines of height 20 at spacing 1.5 have a step of 30 and a block of 2 * 30 + 20 = 80.
  const float blockHeight = step * static_cast<float>(lines_.size() - 1) + fontHeight;
  // The alignment value is row * 3 + column, so 5 is row 1 (middle) and column 2 (right).
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Whole pixels keep the glyphs as sharp as they were rendered.
  float top = row == 0 ? size.y : row == 1 ? std::floor((size.y + blockHeight) / 2) : blockHeight;
  // Underlines: a stroke a few pixels below the baseline, thicker for bigger text.
  const float thickness = std::max(1.0f, std::nearbyint(fontHeight / 16));
  // A font height of 48 gives a stroke 3 thick that starts 4 below the baseline.
  const float underlineDrop = atlas_->ascent() + std::max(1.0f, std::nearbyint(fontHeight / 12));
  float widest = 0;
  for (const Line& line : lines_) {
    widest = std::max(widest, line.width);
    float x = column == 0 ? 0 : column == 1 ? std::floor((size.x - line.width) / 2) : size.x - line.width;
    for (std::size_t i = line.first; i < line.end; ++i) {
      const StyledChar& c = chars_[i];
      const bool bold = (c.style & FontStyle::Bold) != 0;
      // Must follow the kerning rule of BreakLines, or the drawn line would differ from the width
      // it was aligned by.
      if (i > line.first && (chars_[i - 1].style & FontStyle::Bold) == (c.style & FontStyle::Bold))
        x += atlas_->Kerning(chars_[i - 1].codePoint, c.codePoint, bold);
      const GlyphAtlas::Glyph* glyph = atlas_->Find(c.codePoint, bold);
      if (!glyph) continue;
      // A blank glyph adds no quad here but still takes its underline and advances x.
      if (glyph->width > 0)
        quads_.push_back({{x + static_cast<float>(glyph->left), top - static_cast<float>(glyph->top + glyph->height)},
                          {x + static_cast<float>(glyph->left + glyph->width), top - static_cast<float>(glyph->top)},
                          glyph->uv, c.color});
      if (c.style & FontStyle::Underline)
        quads_.push_back({{x, top - underlineDrop - thickness}, {x + glyph->advance, top - underlineDrop},
                          atlas_->whiteUv(), c.color});
      x += glyph->advance;
    }
    top -= step;
  }
  layoutSize_ = {widest, blockHeight};
}

template void ComponentRegistry::Register<Text>();

}  // namespace kestrune::engine
