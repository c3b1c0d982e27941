/*
 * Loads PNG files into premultiplied CPU pixels and keeps a GL texture in step with them. Loading
 * runs from header check through decoding and RGBA conversion to FromPixels without touching GL,
 * so it can happen on a worker. Pixel and filter changes just mark state, which the next Bind
 * sends. The GL name counts only while GlContext::Owns accepts the generation noted at upload;
 * otherwise Bind and Prepare create the texture anew.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/core/files/asset_prefetch.h"
#include "engine/core/files/resources.h"
#include "engine/platform/regular_file.h"
#include "engine/render/gl_context.h"

namespace kestrune::engine {

namespace {
// Textures are also made on workers (a scene load decodes its pictures ahead).
std::uint32_t NextId() {
  // Starts at 1, leaving 0 free to mean no picture, as SystemCursor uses it. Relaxed order is
  // enough because the numbers need only be distinct.
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Premultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Adding 127 rounds to the nearest value: colour 201 at alpha 128 gives 25855 / 255 = 101,
    // where plain division would give 100.
    for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

// Reads the size a PNG declares in its header (the IHDR chunk right after the signature), so
// a picture too large is refused before the decoder allocates for it.
void CheckPngHeader(const RegularFile& file, const std::string& path) {
  unsigned char head[24] = {};
  // pread leaves the file position alone, so this look at the header does not eat bytes the
  // decoder needs.
  const ssize_t got = ::pread(file.fd(), head, sizeof head, 0);
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got != static_cast<ssize_t>(sizeof head) || !std::equal(kSignature, kSignature + 8, head) ||
      !std::equal(head + 12, head + 16, reinterpret_cast<const unsigned char*>("IHDR")))
    throw std::runtime_error(fmt::format("The image {} is not a PNG file", path));
  // PNG numbers are big-endian: bytes 0, 0, 1, 0 read as 256. The width sits at byte 16, after the
  // 8-byte signature and the chunk's 4-byte length and 4-byte type.
  auto word = [&](int at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
           head[at + 3];
  };
  const std::uint32_t w = word(16), h = word(20);
  // The area needs its own test, in 64 bits: 8192 x 8192 passes both side limits but is twice
  // kMaxPixels.
  if (w == 0 || h == 0 || w > Texture::kMaxSide || h > Texture::kMaxSide ||
      std::int64_t{w} * h > Texture::kMaxPixels)
    throw std::runtime_error(fmt::format("The image {} declares {} x {} pixels; at most {} a side and {} in all",
                                         path, w, h, Texture::kMaxSide, Texture::kMaxPixels));
}
}  // namespace

Texture::Texture(int width, int height, FilterMode filter)
    : width_(width), height_(height), filter_(filter), id_(NextId()) {}

Texture::~Texture() {
  // In a context that does not own it, the same number could name another texture, so it is left
  // alone there.
  if (GlContext::Owns(madeIn_)) glDeleteTextures(1, &glTexture_);
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& path) {
  if (auto decoded = Resources::TakePrefetched<Texture>(path)) return decoded;
  return LoadFile(Resources::Resolve(path), path);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& resolved, const std::string& path) {
  std::FILE* stream = nullptr;
  try {
    RegularFile file = RegularFile::OpenForReading(resolved);
    CheckPngHeader(file, path);
    stream = file.ReleaseToStream();
  } catch (const RegularFileError& e) {
    // Rewrapped to add the asset path, which the errors of CheckPngHeader already carry.
    throw std::runtime_error(fmt::format("Can't read the image {}: {}", path, e.what()));
  }
  // SDL_TRUE makes the RWops close the stream, and freesrc below closes the RWops whether or not
  // decoding works. Only when no RWops was made must the stream be closed by hand.
  SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
  if (!source) {
    std::fclose(stream);
    throw std::runtime_error(fmt::format("Can't read the image {}: {}", path, SDL_GetError()));
  }
  SDL_Surface* loaded = IMG_LoadTyped_RW(source, /*freesrc=*/1, "PNG");
  if (!loaded) throw std::runtime_error(fmt::format("Can't read the image {}: {}", path, IMG_GetError()));
  // This packed format lies in memory as R, G, B, A on a little-endian machine, the byte order
  // FromPixels expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw std::runtime_error(fmt::format("Can't convert the image {}: {}", path, SDL_GetError()));
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  // Copied row by row because a surface's pitch may be larger than width * 4, while pixels has no
  // padding.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(src + static_cast<std::size_t>(y) * rgba->pitch, rgba->w * 4,
                pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4);
  const int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  return FromPixels(w, h, std::move(pixels));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             FilterMode filter) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      std::int64_t{width} * height > kMaxPixels)
    throw std::runtime_error(fmt::format("A texture of {} x {} pixels is not possible (1 to {} per side)",
                                         width, height, kMaxSide));
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
    throw std::runtime_error(
        fmt::format("{} bytes are not a {} x {} RGBA image", rgba.size(), width, height));
  std::shared_ptr<Texture> texture(new Texture(width, height, filter));
  Premultiply(rgba);
  texture->pixels_ = std::move(rgba);
  return texture;
}

void Texture::RegisterDecoder() {
  // The decoder's first use initialises its PNG support, which is not safe on several threads.
  IMG_Init(IMG_INIT_PNG);
  AssetDecoders::Register(
      ".png", typeid(Texture),
      [](const std::filesystem::path& root, const std::string& path) -> std::shared_ptr<void> {
        return LoadFile(Resources::ResolveIn(root, path), path);
      },
      [](void* decoded) { return static_cast<Texture*>(decoded)->Prepare(); });
}

std::size_t Texture::Prepare() {
  // Zero means nothing was uploaded. Rows or a filter changed since an earlier upload are not sent
  // here but wait for Bind.
  if (!GlContext::available() || GlContext::Owns(madeIn_)) return 0;
  Upload();
  return pixels_.size();
}

void Texture::SetFilter(FilterMode filter) {
  // The old flag is kept, so setting the same filter twice before a Bind does not lose the first
  // change.
  filterDirty_ = filterDirty_ || filter != filter_;
  filter_ = filter;
}

bool Texture::AnyVisible(int x, int y, int w, int h) const {
  if (pixels_.empty()) return w > 0 && h > 0;  // drawn on the GPU: assume it shows something
  // Clips to the texture: x = -2 with w = 5 tests columns 0 to 2. A rectangle wholly outside
  // leaves the loops empty and counts as not visible.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col)
      if (pixels_[(static_cast<std::size_t>(row) * width_ + col) * 4 + 3] != 0) return true;
  return false;
}

void Texture::WritePixels(int x, int y, int w, int h, std::span<const std::uint8_t> rgba) {
  // Comparing x with width_ - w avoids the overflow x + w could have. In a texture 100 wide, a
  // block of 30 fits at x = 70 but not at 71.
  if (pixels_.empty() || x < 0 || y < 0 || w < 0 || h < 0 || x > width_ - w || y > height_ - h ||
      rgba.size() != static_cast<std::size_t>(w) * h * 4)
    throw std::runtime_error(fmt::format("Can't write a {} x {} block at {}, {} into a {} x {} texture", w, h, x,
                                         y, width_, height_));
  for (int row = 0; row < h; ++row)
    std::copy_n(rgba.data() + static_cast<std::size_t>(row) * w * 4, static_cast<std::size_t>(w) * 4,
                pixels_.data() + (static_cast<std::size_t>(y + row) * width_ + x) * 4);
  // An empty block is accepted but must not widen the range of rows to send.
  if (h == 0 || w == 0) return;
  // Equal ends mean nothing is pending; taking the minimum with that idle 0 would drag in every
  // row from the top. Otherwise the ranges merge, gap included: rows 10 to 20 and then 40 to 50
  // give [10, 50).
  if (dirtyBottom_ <= dirtyTop_) {
    dirtyTop_ = y;
    dirtyBottom_ = y + h;
  } else {
    dirtyTop_ = std::min(dirtyTop_, y);
    dirtyBottom_ = std::max(dirtyBottom_, y + h);
  }
}

void Texture::ClearPixels() {
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  dirtyTop_ = 0;
  dirtyBottom_ = height_;
}

void Texture::Upload() {
  glGenTextures(1, &glTexture_);
  glBindTexture(GL_TEXTURE_2D, glTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // With no CPU pixels this reserves storage whose contents are undefined until something is drawn
  // into it.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels_.empty() ? nullptr : pixels_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  madeIn_ = GlContext::generation();
  // A new GL texture has default filtering that expects mipmaps, so Bind must set the filter even
  // if nobody changed it. The pending rows can be dropped because the whole image has just gone
  // up.
  filterDirty_ = true;
  dirtyTop_ = dirtyBottom_ = 0;
}

void Texture::Bind(int unit) {
  // The unit is chosen before Upload, which binds too and would otherwise replace the texture of
  // whichever unit was active.
  glActiveTexture(GL_TEXTURE0 + unit);
  if (!GlContext::Owns(madeIn_)) Upload();
  glBindTexture(GL_TEXTURE_2D, glTexture_);
  if (dirtyBottom_ > dirtyTop_) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, so the source just skips the rows above: for [10, 50) in a texture 256
    // wide, 40 rows from byte 10240.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, width_, dirtyBottom_ - dirtyTop_, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<std::size_t>(dirtyTop_) * width_ * 4);
    dirtyTop_ = dirtyBottom_ = 0;
  }
  if (filterDirty_) {
    const GLint mode = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint minify = mode;
    // Mipmap modes are used only where the chain exists, since a texture without one would be
    // incomplete and not sample properly. Magnifying has no mipmap modes, so it keeps the plain
    // one.
    if (mipmapped_) minify = filter_ == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
                             : filter_ == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                               : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    filterDirty_ = false;
  }
}

}  // namespace kestrune::engine
