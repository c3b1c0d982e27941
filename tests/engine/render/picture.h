#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace kestrune::testing {

// A straight-alpha RGBA image, rows top-down.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The current frame buffer's colour, rows top-down.
Picture ReadFrameBuffer(int width, int height);

// Reads a PNG file as straight-alpha RGBA; false when it can't be read.
bool LoadPng(const std::string& path, Picture& out);

// Compares with tests/data/render/<name>.png, a few levels of tolerance per channel. On a
// mismatch it writes <name>.actual.png next to it and returns what differs. With
// KESTRUNE_WRITE_PICTURES=1 in the environment it (re)writes the expected picture instead.
std::string CompareWithExpected(const Picture& actual, const std::string& name, int tolerance = 3);

// A texture of solid colour blocks, `cells` per side, each `cellSize` pixels; colours row by row
// from the top-left, straight alpha.
std::shared_ptr<engine::Texture> BlockTexture(int cells, int cellSize,
                                              const std::vector<std::uint32_t>& colorsRgba);

}  // namespace kestrune::testing
