#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestrune::engine {

// Trilinear also blends between mipmap levels where the texture has them (a render texture made
// with mipmaps), else it is bilinear.
enum class FilterMode { Point, Bilinear, Trilinear };

// An RGBA image for drawing, its colours premultiplied by alpha so that blending and filtering
// never bleed the colour of transparent pixels. Rows run top-down: pixel (0, 0) is the image's
// top-left corner and texture coordinate v = 0. The pixels stay on the CPU (sprites read their
// alpha at load) and go to the GPU on first use in each context.
class Texture {
 public:
  // Caps of a picture, checked on a PNG's header before anything is decoded.
  static constexpr int kMaxSide = 8192;
  static constexpr std::int64_t kMaxPixels = std::int64_t{8192} * 4096;

  // A PNG below the asset folder; filtered bilinearly. Throws naming the file when it can't be
  // read, is no PNG, or its header declares a size beyond the caps. A scene load decodes the
  // PNG files it refers to on a worker ahead (RegisterDecoder).
  static std::shared_ptr<Texture> LoadAsset(const std::string& path);
  // The same for the file `resolved` of the asset path; safe on a worker (it makes no GL call).
  static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& resolved, const std::string& path);
  // Lets scene loads decode PNG files on workers (AssetDecoders), uploading them on the main
  // thread a few per frame. Main thread, once per process.
  static void RegisterDecoder();
  // Straight (not premultiplied) RGBA bytes, width x height, rows top-down.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             FilterMode filter = FilterMode::Bilinear);
  ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filter() const { return filter_; }
  void SetFilter(FilterMode filter);
  // Premultiplied RGBA, rows top-down; empty for a texture drawn on the GPU (a render texture).
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Whether any pixel of the rectangle (pixels, from the top-left) is not fully transparent.
  bool AnyVisible(int x, int y, int w, int h) const;
  // Overwrites a w x h block at (x, y) (pixels, from the top-left) with premultiplied RGBA rows
  // top-down, w * h * 4 bytes; the GPU copy follows at the next Bind. Throws for a block that
  // does not lie within the texture, or on a texture drawn on the GPU.
  void WritePixels(int x, int y, int w, int h, std::span<const std::uint8_t> rgba);
  // Makes every pixel transparent black, the GPU copy at the next Bind.
  void ClearPixels();

  // Binds to the texture unit, uploading first when needed.
  void Bind(int unit);
  // Uploads now when a GL context is current and the texture is not on its GPU yet; returns
  // the bytes uploaded. Leaves the texture bound to the active unit.
  std::size_t Prepare();
  // A stable number for sorting draws by texture.
  std::uint32_t id() const { return id_; }
  // Whether the GPU copy carries a full mipmap chain (a render texture made with mipmaps).
  bool mipmapped() const { return mipmapped_; }

 private:
  friend class RenderTexture;
  Texture(int width, int height, FilterMode filter);
  void Upload();

  int width_ = 0, height_ = 0;
  FilterMode filter_ = FilterMode::Bilinear;
  std::vector<std::uint8_t> pixels_;
  unsigned glTexture_ = 0;
  std::uint32_t madeIn_ = 0;
  bool filterDirty_ = false;
  // Rows [dirtyTop_, dirtyBottom_) of the CPU pixels changed since the last upload: only
  // those go to the GPU (a glyph atlas gains a few glyphs at a time).
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  bool mipmapped_ = false;
  std::uint32_t id_;
};

}  // namespace kestrune::engine
