/*
 * Moves pictures between PNG files, the frame buffer and memory, and compares them for the drawing
 * tests. Whatever the source, pixels end up as tightly packed RGBA bytes with the top row first,
 * so two pictures can be compared index by index. A comparison loads the expected file, stops at
 * the first difference and saves the actual picture beside it for a look. Block textures are made
 * here too, from colours packed into 32-bit numbers.
 */
#include "tests/engine/render/picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <algorithm>
#include <cstdlib>

namespace kestrune::testing {

namespace {
std::string PathOf(const std::string& name, const char* suffix) {
  return fmt::format("{}/render/{}{}", KESTRUNE_TEST_DATA_DIR, name, suffix);
}

bool Save(const Picture& p, const std::string& path) {
  // ABGR8888 names the channels from the highest bits down, so on a little-endian machine the
  // bytes lie as R, G, B, A, the order Picture uses. The surface only borrows the pixels; freeing
  // it leaves them with the picture.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.rgba.data()), p.width,
                                                      p.height, 32, p.width * 4, SDL_PIXELFORMAT_ABGR8888);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace

bool LoadPng(const std::string& path, Picture& out) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
  // Copied row by row because a surface's pitch may be larger than width * 4, while Picture has no
  // padding between rows.
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                s->w * 4, out.rgba.data() + static_cast<std::size_t>(y) * s->w * 4);
  SDL_FreeSurface(s);
  return true;
}

Picture ReadFrameBuffer(int width, int height) {
  Picture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  std::vector<std::uint8_t> bottomUp(p.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // OpenGL hands over the bottom row first. With a height of 48, row 0 of the picture comes from
  // row 47 of the buffer.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + row * (height - 1 - y), row, p.rgba.data() + row * y);
  return p;
}

std::string CompareWithExpected(const Picture& actual, const std::string& name, int tolerance) {
  const std::string expectedPath = PathOf(name, ".png");
  if (const char* write = std::getenv("KESTRUNE_WRITE_PICTURES"); write && std::string(write) == "1") {
    return Save(actual, expectedPath) ? "" : "can't write " + expectedPath;
  }
  Picture expected;
  std::string problem;
  if (!LoadPng(expectedPath, expected)) {
    problem = "no expected picture " + expectedPath;
  } else if (expected.width != actual.width || expected.height != actual.height) {
    problem = fmt::format("size {} x {}, expected {} x {}", actual.width, actual.height, expected.width,
                          expected.height);
  } else {
    for (int y = 0; y < actual.height && problem.empty(); ++y)
      for (int x = 0; x < actual.width && problem.empty(); ++x)
        for (int c = 0; c < 4; ++c)
          if (std::abs(actual.at(x, y)[c] - expected.at(x, y)[c]) > tolerance) {
            // A difference equal to the tolerance still passes: with 3, an expected 128 accepts
            // 125 to 131.
            problem = fmt::format("pixel ({}, {}) channel {} is {}, expected {}", x, y, c, actual.at(x, y)[c],
                                  expected.at(x, y)[c]);
            break;
          }
  }
  if (!problem.empty()) Save(actual, PathOf(name, ".actual.png"));
  return problem;
}

std::shared_ptr<engine::Texture> BlockTexture(int cells, int cellSize,
                                              const std::vector<std::uint32_t>& colors) {
  const int side = cells * cellSize;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Picks the block by integer division: with 2 cells of 2 pixels, pixel (3, 2) gives 1 * 2 +
      // 1 = colour 3. The remainder repeats a list shorter than the number of blocks; the list
      // must not be empty.
      const std::uint32_t c =
          colors[static_cast<std::size_t>((y / cellSize) * cells + x / cellSize) % colors.size()];
      std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      px[0] = static_cast<std::uint8_t>(c >> 24);
      px[1] = static_cast<std::uint8_t>(c >> 16);
      px[2] = static_cast<std::uint8_t>(c >> 8);
      px[3] = static_cast<std::uint8_t>(c);
    }
  return engine::Texture::FromPixels(side, side, std::move(rgba), engine::FilterMode::Point);
}

}  // namespace kestrune::testing
