// Counts the pixels that changed between two screenshots near a point, for the check that every
// tap of the chain's scripted play gets an answer (check_chain_answers.py). Reads lines
//   BEFORE.png AFTER.png X Y RADIUS
// from standard input (X, Y: pixels from the bottom-left corner, as the scripted input gives
// them) and writes per line the number of pixels within RADIUS of the point whose colour moved
// by more than kThreshold levels summed over red, green and blue, or "error: ..." for a picture
// that can't be read.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kThreshold = 48;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Load(const std::string& path) {
  Surface loaded(IMG_Load(path.c_str()), &SDL_FreeSurface);
  if (!loaded) return {nullptr, &SDL_FreeSurface};
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0), &SDL_FreeSurface);
}

const Uint8* Pixel(const SDL_Surface& s, int x, int y) {
  return static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(y) * s.pitch + static_cast<std::size_t>(x) * 4;
}

long Changed(const SDL_Surface& a, const SDL_Surface& b, int cx, int cy, int radius) {
  long count = 0;
  for (int y = std::max(0, cy - radius); y <= std::min(a.h - 1, cy + radius); ++y)
    for (int x = std::max(0, cx - radius); x <= std::min(a.w - 1, cx + radius); ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
      const Uint8* p = Pixel(a, x, y);
      const Uint8* q = Pixel(b, x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > kThreshold) ++count;
    }
  return count;
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string before, after;
    int x = 0, y = 0, radius = 0;
    if (!(in >> before >> after >> x >> y >> radius) || radius <= 0 || radius > 4096) {
      std::cout << "error: a line must be BEFORE.png AFTER.png X Y RADIUS" << std::endl;
      continue;
    }
    const Surface a = Load(before), b = Load(after);
    if (!a || !b) {
      std::cout << "error: " << (a ? after : before) << " can't be read" << std::endl;
      continue;
    }
    if (a->w != b->w || a->h != b->h) {
      std::cout << "error: the pictures differ in size" << std::endl;
      continue;
    }
    // Screen y counts up from the bottom, picture rows down from the top.
    std::cout << Changed(*a, *b, x, a->h - 1 - y, radius) << std::endl;
  }
  return 0;
}
