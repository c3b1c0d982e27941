/*
 * Lays text out and emits quads for the part of it in view, drawing from several atlas pages. The
 * work is cached in two stages. Layout depends on the fields and the rect's size and uses only
 * glyph advances; EmitQuads depends on the layout version, the atlas generation and the visible
 * area, and renders glyphs as it looks them up. OnPopulateMesh checks the stages in that order,
 * then adds the quads page by page. Both caches are members that const methods rewrite.
 */
#include "engine/ui/text/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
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
      .Add("lineSpacing", &Text::lineSpacing, {0, 10})
      .Add("faceColor", &Text::faceColor)
      .Add("outlineColor", &Text::outlineColor);
}

Texture* Text::mainTexture() const { return atlas_ ? atlas_->texture().get() : nullptr; }

// Brings only the layout up to date; quads wait for OnPopulateMesh, which knows the visible area.
void Text::ForceMeshUpdate() {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  const glm::vec2 size = rect ? rect->LocalRectInParent().size : inputs_.size;
  if (!LayoutIsCurrent(size)) Layout(size);
}

void Text::OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const {
  if (!LayoutIsCurrent(rect.size)) Layout(rect.size);
  // Without a font, or when its file can't be opened, there is no atlas and nothing to draw.
  if (!atlas_) return;
  // Moves the visible area (left, bottom, right, top) into the rect's own space, where quads are
  // kept: a left edge of 100 with rect.min.x 300 becomes -200.
  const glm::vec4 visible = mesh.visible - glm::vec4(rect.min, rect.min);
  if (QuadsAreCurrent(visible)) {
    // Kept quads draw from their pages in this pass too: keep those pages.
    for (int page = 0; page < atlas_->pageCount(); ++page)
      if (pagesUsed_ & (1u << page)) atlas_->MarkDrawn(page);
  } else {
    EmitQuads(rect.size, visible);
  }
  const Color draw = drawColor();
  // The colours are multiplied in while the mesh is filled, so changing faceColor leaves layout
  // and quads current.
  const Color tint{draw.r * faceColor.r, draw.g * faceColor.g, draw.b * faceColor.b, draw.a * faceColor.a};
  // Quads are grouped by page because each belongs to the texture begun before it. pagesUsed_ has
  // one bit per page, and pages without a bit begin no texture.
  for (int page = 0; page < atlas_->pageCount(); ++page) {
    if (!(pagesUsed_ & (1u << page))) continue;
    mesh.BeginTexture(atlas_->texture(page).get());
    for (const Quad& q : quads_)
      if (q.page == page)
        mesh.AddQuad(rect.min + q.min, rect.min + q.max, q.uv,
                     {q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a});
  }
}

bool Text::LayoutIsCurrent(glm::vec2 size) const {
  return inputs_.font == font.get() && inputs_.fontSize == fontSize && inputs_.lineSpacing == lineSpacing &&
         inputs_.fontStyle == fontStyle && inputs_.alignment == alignment && inputs_.wrap == wrap &&
         inputs_.richText == richText && inputs_.size == size && laidOutText_ == text;
}

void Text::Layout(glm::vec2 size) const {
  inputs_ = {font.get(), fontSize, lineSpacing, fontStyle, alignment, wrap, richText, size};
  // Makes QuadsAreCurrent refuse quads of the old layout. The generation alone would not do: two
  // atlases can have the same one.
  ++layoutVersion_;
  laidOutText_ = text;
  quads_.clear();
  pagesUsed_ = 0;
  lines_.clear();
  layoutSize_ = {0, 0};
  // Stays null on the early returns below. As the inputs are already stored, a font that fails to
  // open is not tried again until one of them changes.
  atlas_ = nullptr;
  // Shares ownership of the font, and so of the atlas inside it, for as long as atlas_ points
  // there.
  laidOutFont_ = font.shared();
  if (!font) return;
  // Set from code the size may be anything; NaN takes the smallest.
  const float pixels = std::isfinite(fontSize) ? std::nearbyint(fontSize) : 1.0f;
  try {
    atlas_ = &font->Atlas(static_cast<int>(std::clamp(pixels, 1.0f, static_cast<float>(Font::kMaxPixelSize))));
  } catch (const std::exception& e) {
    // The font's file went away after it loaded: the text shows nothing, and says why.
    Log::Error(fmt::format("Text on {}: {}", gameObject().name(), e.what()));
    return;
  }
  ParseMarkup(text, richText, fontStyle, kMaxChars, chars_);
  // An infinite width leaves only the line feeds as breaks.
  BreakLines(wrap ? size.x : std::numeric_limits<float>::infinity());
  const float fontHeight = atlas_->lineHeight();
  const float step = fontHeight * (std::isfinite(lineSpacing) ? std::max(lineSpacing, 0.0f) : 1.0f);
  // BreakLines leaves at least one line, so the subtraction can't wrap. Four lines with a step and
  // height of 20 make a block of 80; centred in a height of 200 its top is at 140 and its bottom
  // at 60.
  const float blockHeight = step * static_cast<float>(lines_.size() - 1) + fontHeight;
  const int row = static_cast<int>(alignment) / 3;
  // Whole pixels keep the glyphs as sharp as they were rendered.
  blockTop_ = row == 0 ? size.y : row == 1 ? std::floor((size.y + blockHeight) / 2) : blockHeight;
  float widest = 0;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  layoutSize_ = {widest, blockHeight};
}

float Text::Advance(std::size_t index) const {
  const StyledChar& c = chars_[index];
  // Asks for metrics only. Since measuring renders nothing, it can't empty an atlas page, and one
  // layout pass is enough.
  return atlas_->Advance(c.codePoint, (c.style & FontStyle::Bold) != 0);
}

// Kerning with the code point before, within a line and a face.
float Text::Kerning(std::size_t i, std::size_t lineStart) const {
  // The two faces have separate kerning, so a pair that changes between regular and bold gets
  // none.
  if (i == lineStart || (chars_[i].style & FontStyle::Bold) != (chars_[i - 1].style & FontStyle::Bold))
    return 0.0f;
  return atlas_->Kerning(chars_[i - 1].codePoint, chars_[i].codePoint,
                         (chars_[i].style & FontStyle::Bold) != 0);
}

// Fills lines_ with half-open ranges of chars_. With advances of 10, no kerning and width 30,
// "aaaaa bb" has no space to break at until after the long word, so it becomes {0, 5, 50} and {6,
// 8, 20}.
void Text::BreakLines(float width) const {
  lines_.clear();
  std::size_t start = 0, lastSpace = std::string::npos;
  float x = 0, widthAtSpace = 0;
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    const char32_t cp = chars_[i].codePoint;
    if (cp == U'\n') {
      lines_.push_back({start, i, x});
      start = i + 1;
      x = 0;
      // Forgotten with the old line, or a later break could reach back before start.
      lastSpace = std::string::npos;
      continue;
    }
    float advance = Advance(i) + Kerning(i, start);
    // Lines break only between words: a word longer than the line stands alone on it.
    if (x + advance > width && i > start && cp != U' ' && lastSpace != std::string::npos) {
      // Break at the last space, which is dropped; the rest of the word starts the new line.
      lines_.push_back({start, lastSpace, widthAtSpace});
      start = lastSpace + 1;
      x = 0;
      // Measured afresh from the new start, where the first character no longer has kerning with
      // the space. The current character follows below for the same reason.
      for (std::size_t k = start; k < i; ++k) x += Advance(k) + Kerning(k, start);
      lastSpace = std::string::npos;
      advance = Advance(i) + Kerning(i, start);
    }
    if (cp == U' ') {
      lastSpace = i;
      // The width up to the space, without its advance, is what the line gets if it breaks here.
      widthAtSpace = x;
    }
    x += advance;
  }
  lines_.push_back({start, chars_.size(), x});
}

// The widest unwrapped line, limited to maxWidth but not below the widest word, which BreakLines
// can't split. With a line of 300 and a word of 120, a limit of 500 gives 300, 200 gives 200 and
// 80 gives 120.
float Text::PreferredWidth(float maxWidth) {
  // Must come first: it makes chars_ and atlas_ match the current fields.
  ForceMeshUpdate();
  if (!atlas_) return 0;
  // Measured as BreakLines measures: kerned within a line, a word from its first advance.
  float widestLine = 0, widestWord = 0, line = 0, word = 0;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    const char32_t cp = chars_[i].codePoint;
    if (cp == U'\n') {
      widestLine = std::max(widestLine, line);
      widestWord = std::max(widestWord, word);
      line = word = 0;
      lineStart = i + 1;
      continue;
    }
    const float advance = Advance(i);
    const float kerning = Kerning(i, lineStart);
    line += advance + kerning;
    if (cp == U' ') {
      widestWord = std::max(widestWord, word);
      word = 0;
    } else {
      // A word's first character counts without kerning, as it would at the start of a line.
      word += word == 0 ? advance : advance + kerning;
    }
  }
  // The last line and word end without a line feed or space, so they are compared here.
  widestLine = std::max(widestLine, line);
  widestWord = std::max(widestWord, word);
  return std::min(widestLine, std::max(maxWidth, widestWord));
}

bool Text::QuadsAreCurrent(const glm::vec4& visible) const {
  const QuadInputs& q = quadInputs_;
  // A new generation means some page was emptied, so kept coordinates may show other glyphs.
  // Incomplete quads are refused so that glyphs that found no room are tried again.
  if (q.layout != layoutVersion_ || q.generation != atlas_->generation() || !q.complete) return false;
  if (q.visible == visible) return true;
  if (!q.whole) return false;
  // Still every line in view: the same quads.
  const float margin = atlas_->lineHeight();
  // The bounds cover every alignment. A block 120 wide in a rect 100 wide can start at -20 or end
  // at 120, so with a margin of 20 the view must span -40 to 140.
  const glm::vec2 size = inputs_.size;
  return visible.x <= std::min(0.0f, size.x - layoutSize_.x) - margin &&
         visible.z >= std::max(size.x, layoutSize_.x) + margin &&
         visible.y <= blockTop_ - layoutSize_.y - margin && visible.w >= blockTop_ + margin;
}

void Text::EmitQuads(glm::vec2 size, const glm::vec4& visible) const {
  quads_.clear();
  pagesUsed_ = 0;
  const float fontHeight = atlas_->lineHeight();
  const float step = fontHeight * (std::isfinite(lineSpacing) ? std::max(lineSpacing, 0.0f) : 1.0f);
  const int column = static_cast<int>(alignment) % 3;
  // A glyph's ink stays within a line height of its pen's cell: beyond that it can't show.
  const float margin = fontHeight;
  // Underlines: a stroke a few pixels below the baseline, thicker for bigger text.
  const float thickness = std::max(1.0f, std::nearbyint(fontHeight / 16));
  const float underlineDrop = atlas_->ascent() + std::max(1.0f, std::nearbyint(fontHeight / 12));
  bool whole = true, complete = true;
  float top = blockTop_;
  for (const Line& line : lines_) {
    const float lineLeft = column == 0   ? 0
                           : column == 1 ? std::floor((size.x - line.width) / 2)
                                         : size.x - line.width;
    // Lines wholly above or below the view are skipped, but top still moves on so that later lines
    // keep their place.
    const bool lineShows = top - fontHeight - margin <= visible.w && top + margin >= visible.y;
    // Stays true only if every line lies inside the view with its margin; then no glyph was culled
    // and the quads serve any other view that holds the whole block.
    whole = whole && top - fontHeight - margin >= visible.y && top + margin <= visible.w &&
            lineLeft - margin >= visible.x && lineLeft + line.width + margin <= visible.z;
    float x = lineLeft;
    for (std::size_t i = line.first; lineShows && i < line.end; ++i) {
      const StyledChar& c = chars_[i];
      const bool bold = (c.style & FontStyle::Bold) != 0;
      x += Kerning(i, line.first);
      const float advance = Advance(i);
      // A glyph outside the view is not looked up, so it takes no room in the atlas, but the pen
      // must still move past it.
      if (x + advance + margin < visible.x || x - margin > visible.z) {
        x += advance;
        continue;
      }
      bool noRoom = false;
      const GlyphAtlas::Glyph* glyph = atlas_->Find(c.codePoint, bold, &noRoom);
      // One glyph without room marks the whole set incomplete, while the rest are still drawn.
      complete = complete && !noRoom;
      if (glyph && glyph->width > 0) {
        quads_.push_back(
            {{x + static_cast<float>(glyph->left), top - static_cast<float>(glyph->top + glyph->height)},
             {x + static_cast<float>(glyph->left + glyph->width), top - static_cast<float>(glyph->top)},
             glyph->uv,
             c.color,
             glyph->page});
        pagesUsed_ |= 1u << glyph->page;
      }
      // Separate from the glyph test, so spaces and glyphs that found no room are underlined too.
      if (c.style & FontStyle::Underline) {
        // The white block of the first page.
        atlas_->MarkDrawn(0);
        quads_.push_back({{x, top - underlineDrop - thickness},
                          {x + advance, top - underlineDrop},
                          atlas_->whiteUv(),
                          c.color,
                          0});
        pagesUsed_ |= 1u;
      }
      x += advance;
    }
    top -= step;
  }
  // The generation is read after the loop because Find may raise it. Quads placed earlier in the
  // loop still hold, since a page drawn from in this pass is not emptied.
  quadInputs_ = {layoutVersion_, atlas_->generation(), visible, whole, complete};
}

template void ComponentRegistry::Register<Text>();

}  // namespace kestrune::engine
