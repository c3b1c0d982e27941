#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

struct _TTF_Font;

namespace kestrune::engine {

class Texture;

// The glyphs of one font's regular and bold faces at one pixel size. Layout asks only for
// advances, which cost no rendering; a glyph is rendered anti-aliased when it is first drawn,
// into one of at most kMaxPages textures, and then served from there: a warm lookup allocates
// nothing. Glyphs are packed in shelves. When every page is full, the page drawn from least
// recently is emptied and `generation` rises, so that texts drawn before find their glyphs
// again; a page drawn from in the current draw pass is never emptied, so what was drawn stays
// true. A glyph that finds no room then is not drawn in this pass.
class GlyphAtlas {
 public:
  static constexpr int kSide = 1024;   // pixels per side of a page
  static constexpr int kMaxPages = 4;  // 4 MiB each: the atlas's bound

  struct Glyph {
    float advance = 0;  // pixels from this glyph's origin to the next one's
    // The bitmap is the glyph's ink with a transparent pixel around it where the face's box
    // has room: `left` pixels right of the glyph's origin (negative for ink that reaches left
    // of it) and `top` pixels below the line's top (ascent above the baseline). Trimming the
    // face's blank box keeps quads small to draw. Set once rendered.
    int left = 0, top = 0;
    int width = 0, height = 0;
    glm::vec4 uv{0.0f};  // (u left, v top, u right, v bottom) in `page`; unused for an empty bitmap
    int page = 0;
    bool rendered = false;
  };

  // Takes ownership of the opened faces.
  GlyphAtlas(_TTF_Font* regular, _TTF_Font* bold);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // A new draw pass begins (the canvases' drawing calls it once per frame): pages drawn from
  // before it may be emptied for new glyphs.
  static void BeginDrawPass() { ++drawPass_; }

  // The advance of a code point, for layout; renders nothing. 0 when the face can't say.
  float Advance(char32_t codePoint, bool bold);
  // The glyph of a code point rendered for drawing; its page counts as drawn from in this pass.
  // Null when it can't be rendered, is too big for a page, or (then `noRoom` is set when
  // given) finds no room in this pass.
  const Glyph* Find(char32_t codePoint, bool bold, bool* noRoom = nullptr);
  // Pixels to add between two neighbouring code points of a face (the font's kerning).
  float Kerning(char32_t left, char32_t right, bool bold) const;
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }  // the font's recommended line skip
  // A white texel, at the same place in every page: underlines and other plain strokes draw
  // with it. MarkDrawn(page) keeps the page for the pass.
  glm::vec4 whiteUv() const { return whiteUv_; }
  void MarkDrawn(int page) { pages_[static_cast<std::size_t>(page)].drawnInPass = drawPass_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::shared_ptr<Texture>& texture(int page = 0) const {
    return pages_[static_cast<std::size_t>(page)].texture;
  }
  std::uint32_t generation() const { return generation_; }

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::uint32_t drawnInPass = 0;
  };

  void AddPage();  // an emptied one, which new glyphs go into
  Glyph* Entry(char32_t codePoint, bool bold);
  bool Render(char32_t codePoint, bool bold, Glyph& glyph, bool* noRoom);
  bool Place(int w, int h, int& page, int& x, int& y);
  static bool PlaceIn(Page& page, int w, int h, int& x, int& y);
  void Empty(Page& page);

  static inline std::uint32_t drawPass_ = 1;

  _TTF_Font* regular_;
  _TTF_Font* bold_;
  std::vector<Page> pages_;
  int current_ = 0;  // the page new glyphs go into
  // Every glyph asked for so far, bold ones with the top bit set; entries stay (their advance
  // holds) when their page is emptied, only `rendered` drops.
  std::unordered_map<char32_t, Glyph> glyphs_;
  // The Latin-1 glyphs of each face found so far, straight by code point: most text is these.
  std::array<std::array<Glyph*, 256>, 2> latin1_{};
  // Kerning already asked of the font, by pair and face; a newer pair takes the slot of an older.
  struct KerningSlot {
    char32_t left = 0, right = 0;
    bool bold = false, filled = false;
    float pixels = 0;
  };
  static constexpr std::size_t kKerningSlots = 1024;
  mutable std::array<KerningSlot, kKerningSlots> kerning_{};
  std::vector<std::uint8_t> scratch_;  // one glyph's pixels on their way into a page
  float ascent_ = 0, lineHeight_ = 0;
  glm::vec4 whiteUv_{0.0f};
  std::uint32_t generation_ = 0;
};

}  // namespace kestrune::engine
