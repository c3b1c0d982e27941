#include "engine/ui/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/render/texture.h"

namespace kestrune::engine {

namespace {
constexpr int kPadding = 1;  // transparent pixels around each glyph, so bilinear filtering never reads a neighbour
constexpr int kWhite = 4;    // side of the white block in the top-left corner

struct Box {
  int left, top, right, bottom;  // pixels, right and bottom exclusive
};

// The pixels of an ABGR8888 surface with any coverage, grown by one transparent pixel on each
// side that the surface has room for: a quad of just this box draws the same pixels as one of
// the whole surface, also at fractional positions, since bilinear filtering reads at most one
// texel beyond the quad and those texels are transparent either way. Empty when nothing shows.
Box InkBox(const SDL_Surface& surface) {
  Box box{surface.w, surface.h, 0, 0};
  const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
  for (int row = 0; row < surface.h; ++row)
    for (int col = 0; col < surface.w; ++col)
      if (pixels[static_cast<std::size_t>(row) * surface.pitch + col * 4 + 3] != 0)
        box = {std::min(box.left, col), std::min(box.top, row), std::max(box.right, col + 1),
               std::max(box.bottom, row + 1)};
  if (box.right <= box.left) return {0, 0, 0, 0};
  return {std::max(box.left - 1, 0), std::max(box.top - 1, 0), std::min(box.right + 1, surface.w),
          std::min(box.bottom + 1, surface.h)};
}
}  // namespace

GlyphAtlas::GlyphAtlas(_TTF_Font* regular, _TTF_Font* bold) : regular_(regular), bold_(bold) {
  texture_ = Texture::FromPixels(kSide, kSide, std::vector<std::uint8_t>(std::size_t{kSide} * kSide * 4, 0));
  ascent_ = static_cast<float>(TTF_FontAscent(regular_));
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(regular_));
  glyphs_.reserve(256);
  Reset();
}

GlyphAtlas::~GlyphAtlas() {
  TTF_CloseFont(regular_);
  TTF_CloseFont(bold_);
}

void GlyphAtlas::Reset() {
  texture_->ClearPixels();
  glyphs_.clear();
  latin1_ = {};
  scratch_.assign(std::size_t{kWhite} * kWhite * 4, 255);
  texture_->WritePixels(0, 0, kWhite, kWhite, scratch_);
  // The middle of the block, away from its filtered edges.
  const float c = (kWhite / 2.0f) / kSide;
  whiteUv_ = {c, c, c, c};
  shelfX_ = kWhite + kPadding;
  shelfY_ = 0;
  shelfHeight_ = kWhite;
  ++generation_;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kPadding > kSide || h + kPadding > kSide) return false;
  if (shelfX_ + w + kPadding > kSide) {  // next shelf
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > kSide) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codePoint, bool bold) {
  const bool latin1 = codePoint < 256;
  if (latin1 && latin1_[bold][codePoint]) return latin1_[bold][codePoint];
  const char32_t key = codePoint | (bold ? 0x80000000u : 0u);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return Remember(codePoint, bold, it->second);
  TTF_Font* face = bold ? bold_ : regular_;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return nullptr;
  Glyph glyph;
  glyph.advance = static_cast<float>(advance);
  // A blank glyph (a space) has an advance and no bitmap.
  if (maxX > minX && maxY > minY) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return nullptr;
    const Box ink = InkBox(*surface);
    const int w = ink.right - ink.left, h = ink.bottom - ink.top;
    if (w <= 0 || h <= 0) {
      SDL_FreeSurface(surface);
      return Remember(codePoint, bold, glyphs_.emplace(key, glyph).first->second);
    }
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
      Reset();
      if (!Place(w, h, x, y)) {
        SDL_FreeSurface(surface);
        return nullptr;
      }
    }
    // White with the glyph's coverage as alpha, premultiplied.
    scratch_.resize(std::size_t{static_cast<std::size_t>(w)} * h * 4);
    const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        const std::uint8_t a =
            src[static_cast<std::size_t>(row + ink.top) * surface->pitch + (col + ink.left) * 4 + 3];
        std::fill_n(scratch_.data() + (static_cast<std::size_t>(row) * w + col) * 4, 4, a);
      }
    SDL_FreeSurface(surface);
    texture_->WritePixels(x, y, w, h, scratch_);
    glyph.left = ink.left;
    glyph.top = ink.top;
    glyph.width = w;
    glyph.height = h;
    glyph.uv = {static_cast<float>(x) / kSide, static_cast<float>(y) / kSide, static_cast<float>(x + w) / kSide,
                static_cast<float>(y + h) / kSide};
  }
  return Remember(codePoint, bold, glyphs_.emplace(key, glyph).first->second);
}

const GlyphAtlas::Glyph* GlyphAtlas::Remember(char32_t codePoint, bool bold, const Glyph& glyph) {
  if (codePoint < 256) latin1_[bold][codePoint] = &glyph;
  return &glyph;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right, bool bold) const {
  KerningSlot& slot = kerning_[(left * 31u + right * 7u + (bold ? 1u : 0u)) % kKerningSlots];
  if (!slot.filled || slot.left != left || slot.right != right || slot.bold != bold)
    slot = {left, right, bold, true,
            static_cast<float>(TTF_GetFontKerningSizeGlyphs32(bold ? bold_ : regular_, left, right))};
  return slot.pixels;
}

}  // namespace kestrune::engine
