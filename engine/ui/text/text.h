#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/enum_names.h"
#include "engine/ui/text/font.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/text/text_markup.h"

namespace kestrune::engine {

// Where a text's block of lines sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A graphic that draws text in a TTF font inside its RectTransform: anti-aliased glyphs from
// the font's atlas for the size and face, kerned, broken into lines at "\n" and, with `wrap`,
// at spaces only (a word longer than the line stands alone on it), the block of lines placed by
// `alignment`. With `richText` the tags of ParseMarkup set colour, bold and underline of parts.
// The layout is kept and made again at once when anything it depends on changes (text, font,
// size, style, spacing, alignment, wrapping, the rectangle's size); drawing renders only the
// glyphs that can show on the screen, and draws again from the atlas when its contents change.
// Drawing an unchanged text allocates nothing.
class Text : public Graphic {
  KESTRUNE_COMPONENT(Text, Graphic)

 public:
  // Code points laid out; the rest of a longer text is not drawn.
  static constexpr std::size_t kMaxChars = 16384;

  static void DescribeFields(FieldSet<Text>& f);

  std::string text;
  FontRef font;  // none: nothing is drawn
  float fontSize = 24;  // canvas units (pixels at scale 1), 1..256
  int fontStyle = 0;  // FontStyle bits for the whole text
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1;  // multiple of the font's line height
  Color faceColor;  // multiplied with the graphic's colour for the glyphs
  // The glyphs' outline colour, kept for a font material that draws an outline; the default
  // font material draws none.
  Color outlineColor{0, 0, 0, 1};

  Texture* mainTexture() const override;
  // Lays the text out now for the rectangle it has in its parent, also while inactive.
  void ForceMeshUpdate();
  // The size the laid-out lines take (canvas units), for layouts around the text.
  glm::vec2 preferredSize() const { return layoutSize_; }
  // The width the text asks for when its lines may be at most maxWidth wide: its widest line
  // unbroken, but no wider than maxWidth unless one word is (canvas units). Lays the text out
  // for its rectangle first, as ForceMeshUpdate does.
  float PreferredWidth(float maxWidth);
  int lineCount() const { return static_cast<int>(lines_.size()); }

 protected:
  void OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const override;

 private:
  // A glyph's or underline's quad relative to the rectangle's bottom-left.
  struct Quad {
    glm::vec2 min, max;
    glm::vec4 uv;
    Color color;
    int page;  // of the atlas
  };
  struct Line {
    std::size_t first, end;  // chars [first, end)
    float width;
  };

  // What the kept layout was made from.
  struct Inputs {
    const Font* font = nullptr;
    float fontSize = 0, lineSpacing = 0;
    int fontStyle = 0;
    TextAnchor alignment{};
    bool wrap = false, richText = false;
    glm::vec2 size{-1.0f};
  };
  // What the kept quads were made from: the layout, the atlas's contents and the part that
  // could show; `whole` when that part held every line.
  struct QuadInputs {
    std::uint64_t layout = 0;
    std::uint32_t generation = 0;
    glm::vec4 visible{0.0f};
    bool whole = false, complete = false;
  };

  bool LayoutIsCurrent(glm::vec2 size) const;
  void Layout(glm::vec2 size) const;
  void BreakLines(float width) const;
  bool QuadsAreCurrent(const glm::vec4& visible) const;
  void EmitQuads(glm::vec2 size, const glm::vec4& visible) const;
  float Advance(std::size_t index) const;
  float Kerning(std::size_t index, std::size_t lineStart) const;

  // The layout is a cache of the fields, so drawing (const) may remake it. The layout needs
  // only the glyphs' advances; the quads render the glyphs they show.
  mutable Inputs inputs_;
  mutable std::uint64_t layoutVersion_ = 0;
  mutable std::string laidOutText_;
  mutable std::vector<StyledChar> chars_;
  mutable std::vector<Line> lines_;
  mutable glm::vec2 layoutSize_{0.0f};
  mutable float blockTop_ = 0;  // the first line's top, from the rectangle's bottom
  mutable QuadInputs quadInputs_;
  mutable std::vector<Quad> quads_;
  mutable unsigned pagesUsed_ = 0;  // bit per atlas page the quads draw from
  mutable GlyphAtlas* atlas_ = nullptr;
  // Holds the font of the kept layout, whose atlas atlas_ points into, while the field may
  // already name another.
  mutable std::shared_ptr<Font> laidOutFont_;
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> values{{
      {"UpperLeft", TextAnchor::UpperLeft},
      {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},
      {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter},
      {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},
      {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight},
  }};
};

}  // namespace kestrune::engine
