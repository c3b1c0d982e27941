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

// The glyphs of one font's regular and bold faces at one pixel size, rendered anti-aliased on first use into one
// texture and then served from it: a warm lookup allocates nothing. Glyphs are packed in
// shelves; when the texture is full it is emptied and `generation` rises, so that a text laid
// out before lays itself out again.
class GlyphAtlas {
 public:
  static constexpr int kSide = 1024;  // pixels per side of the texture

  struct Glyph {
    float advance = 0;  // pixels from this glyph's origin to the next one's
    // The bitmap is the glyph's ink with a transparent pixel around it where the face's box
    // has room: `left` pixels right of the glyph's origin and `top` pixels below the line's top
    // (ascent above the baseline). Trimming the face's blank box keeps quads small to draw.
    int left = 0, top = 0;
    int width = 0, height = 0;
    glm::vec4 uv{0.0f};  // (u left, v top, u right, v bottom); unused for an empty bitmap
  };

  // Takes ownership of the opened faces.
  GlyphAtlas(_TTF_Font* regular, _TTF_Font* bold);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of a code point; null when it can't be rendered or does not fit even an emptied
  // texture.
  const Glyph* Find(char32_t codePoint, bool bold);
  // Pixels to add between two neighbouring code points of a face (the font's kerning).
  float Kerning(char32_t left, char32_t right, bool bold) const;
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }  // the font's recommended line skip
  // A white texel: underlines and other plain strokes draw with it.
  glm::vec4 whiteUv() const { return whiteUv_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  std::uint32_t generation() const { return generation_; }

 private:
  bool Place(int w, int h, int& x, int& y);
  const Glyph* Remember(char32_t codePoint, bool bold, const Glyph& glyph);
  void Reset();

  _TTF_Font* regular_;
  _TTF_Font* bold_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<char32_t, Glyph> glyphs_;  // bold ones with the top bit set
  // The Latin-1 glyphs of each face found so far, straight by code point: most text is these.
  std::array<std::array<const Glyph*, 256>, 2> latin1_{};
  // Kerning already asked of the font, by pair and face; a newer pair takes the slot of an older.
  struct KerningSlot {
    char32_t left = 0, right = 0;
    bool bold = false, filled = false;
    float pixels = 0;
  };
  static constexpr std::size_t kKerningSlots = 1024;
  mutable std::array<KerningSlot, kKerningSlots> kerning_{};
  std::vector<std::uint8_t> scratch_;  // one glyph's pixels on their way into the texture
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  float ascent_ = 0, lineHeight_ = 0;
  glm::vec4 whiteUv_{0.0f};
  std::uint32_t generation_ = 0;
};

}  // namespace kestrune::engine
