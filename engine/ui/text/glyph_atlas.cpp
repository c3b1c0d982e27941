#include "engine/ui/text/glyph_atlas.h"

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
  ascent_ = static_cast<float>(TTF_FontAscent(regular_));
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(regular_));
  // The middle of the white block, away from its filtered edges.
  const float c = (kWhite / 2.0f) / kSide;
  whiteUv_ = {c, c, c, c};
  glyphs_.reserve(256);
  pages_.reserve(kMaxPages);
  AddPage();
}

void GlyphAtlas::AddPage() {
  pages_.push_back(
      {Texture::FromPixels(kSide, kSide, std::vector<std::uint8_t>(std::size_t{kSide} * kSide * 4, 0))});
  Empty(pages_.back());
  current_ = static_cast<int>(pages_.size()) - 1;
}

GlyphAtlas::~GlyphAtlas() {
  TTF_CloseFont(regular_);
  TTF_CloseFont(bold_);
}

void GlyphAtlas::Empty(Page& page) {
  page.texture->ClearPixels();
  scratch_.assign(std::size_t{kWhite} * kWhite * 4, 255);
  page.texture->WritePixels(0, 0, kWhite, kWhite, scratch_);
  page.shelfX = kWhite + kPadding;
  page.shelfY = 0;
  page.shelfHeight = kWhite;
}

bool GlyphAtlas::PlaceIn(Page& page, int w, int h, int& x, int& y) {
  if (page.shelfX + w + kPadding > kSide) {  // next shelf
    page.shelfY += page.shelfHeight + kPadding;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  if (page.shelfY + h + kPadding > kSide) return false;
  x = page.shelfX;
  y = page.shelfY;
  page.shelfX += w + kPadding;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return true;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  if (PlaceIn(pages_[static_cast<std::size_t>(current_)], w, h, x, y)) {
    page = current_;
    return true;
  }
  if (pages_.size() < kMaxPages) {
    AddPage();
  } else {
    // The page drawn from least recently, unless every page was drawn from in this pass.
    std::size_t oldest = pages_.size();
    for (std::size_t i = 0; i < pages_.size(); ++i)
      if (pages_[i].drawnInPass != drawPass_ &&
          (oldest == pages_.size() || pages_[i].drawnInPass < pages_[oldest].drawnInPass))
        oldest = i;
    if (oldest == pages_.size()) return false;
    Empty(pages_[oldest]);
    for (auto& [key, glyph] : glyphs_)
      if (glyph.rendered && glyph.width > 0 && glyph.page == static_cast<int>(oldest)) glyph.rendered = false;
    ++generation_;
    current_ = static_cast<int>(oldest);
  }
  if (!PlaceIn(pages_[static_cast<std::size_t>(current_)], w, h, x, y)) return false;
  page = current_;
  return true;
}

GlyphAtlas::Glyph* GlyphAtlas::Entry(char32_t codePoint, bool bold) {
  const bool latin1 = codePoint < 256;
  if (latin1 && latin1_[bold][codePoint]) return latin1_[bold][codePoint];
  const char32_t key = codePoint | (bold ? 0x80000000u : 0u);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(bold ? bold_ : regular_, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
      return nullptr;
    Glyph glyph;
    glyph.advance = static_cast<float>(advance);
    // A blank glyph (a space) has an advance and no bitmap: nothing to render.
    glyph.rendered = !(maxX > minX && maxY > minY);
    it = glyphs_.emplace(key, glyph).first;
  }
  if (latin1) latin1_[bold][codePoint] = &it->second;
  return &it->second;
}

float GlyphAtlas::Advance(char32_t codePoint, bool bold) {
  const Glyph* glyph = Entry(codePoint, bold);
  return glyph ? glyph->advance : 0.0f;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codePoint, bool bold, bool* noRoom) {
  Glyph* glyph = Entry(codePoint, bold);
  if (!glyph) return nullptr;
  if (!glyph->rendered && !Render(codePoint, bold, *glyph, noRoom)) return nullptr;
  if (glyph->width > 0) MarkDrawn(glyph->page);
  return glyph;
}

bool GlyphAtlas::Render(char32_t codePoint, bool bold, Glyph& glyph, bool* noRoom) {
  TTF_Font* face = bold ? bold_ : regular_;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) minX = 0;
  const auto drawnAsNothing = [&] {
    glyph.width = glyph.height = 0;
    glyph.rendered = true;
    return true;
  };
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, codePoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return drawnAsNothing();
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return drawnAsNothing();
  const Box ink = InkBox(*surface);
  const int w = ink.right - ink.left, h = ink.bottom - ink.top;
  int page = 0, x = 0, y = 0;
  if (w <= 0 || h <= 0 || w + kPadding > kSide || h + kPadding > kSide) {
    // Nothing shows, or too big for any page.
    SDL_FreeSurface(surface);
    return drawnAsNothing();
  }
  if (!Place(w, h, page, x, y)) {
    SDL_FreeSurface(surface);
    if (noRoom) *noRoom = true;
    return false;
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
  pages_[static_cast<std::size_t>(page)].texture->WritePixels(x, y, w, h, scratch_);
  // The rendered surface starts at the ink's left edge when the glyph reaches left of its
  // origin ("j", a combining accent), else at the origin.
  glyph.left = ink.left + std::min(minX, 0);
  glyph.top = ink.top;
  glyph.width = w;
  glyph.height = h;
  glyph.page = page;
  glyph.uv = {static_cast<float>(x) / kSide, static_cast<float>(y) / kSide, static_cast<float>(x + w) / kSide,
              static_cast<float>(y + h) / kSide};
  glyph.rendered = true;
  return true;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right, bool bold) const {
  KerningSlot& slot = kerning_[(left * 31u + right * 7u + (bold ? 1u : 0u)) % kKerningSlots];
  if (!slot.filled || slot.left != left || slot.right != right || slot.bold != bold)
    slot = {left, right, bold, true,
            static_cast<float>(TTF_GetFontKerningSizeGlyphs32(bold ? bold_ : regular_, left, right))};
  return slot.pixels;
}

}  // namespace kestrune::engine
