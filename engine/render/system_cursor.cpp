#include "engine/render/system_cursor.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/texture.h"

namespace kestrune::engine {

namespace {

// The cursor of the SDL window. A colour cursor is made from the picture's pixels once per
// change; SDL copies them, so the texture may go away while its cursor shows. A video driver
// without cursors (offscreen) refuses every picture: that is reported once, and the system arrow
// shows.
class SdlCursorDevice : public CursorDevice {
 public:
  void SetPicture(const Texture* picture, glm::vec2 hotspot) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Cursor* made = picture ? Make(*picture, hotspot) : nullptr;
    SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = made;
  }

  void SetConfined(bool confined) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_SetWindowGrab(window, confined ? SDL_TRUE : SDL_FALSE);
  }

 private:
  SDL_Cursor* Make(const Texture& picture, glm::vec2 hotspot) {
    const int w = picture.width(), h = picture.height();
    const std::vector<std::uint8_t>& premultiplied = picture.pixels();
    if (w <= 0 || h <= 0 || premultiplied.size() < static_cast<std::size_t>(w) * h * 4) return nullptr;
    // Textures hold premultiplied alpha; a cursor takes straight alpha.
    std::vector<std::uint8_t> rgba(premultiplied.begin(), premultiplied.begin() + std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      const unsigned a = rgba[i + 3];
      for (int c = 0; c < 3 && a > 0; ++c) rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, rgba[i + c] * 255u / a));
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const int x = std::clamp(static_cast<int>(hotspot.x), 0, w - 1);
    const int y = std::clamp(static_cast<int>(hotspot.y), 0, h - 1);
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, x, y);
    SDL_FreeSurface(surface);
    if (!cursor && !warned_) {
      warned_ = true;
      Log::Warning(fmt::format("A cursor picture could not be made: {}", SDL_GetError()));
    }
    return cursor;
  }

  SDL_Cursor* cursor_ = nullptr;
  bool warned_ = false;  // for the process: the driver does not change
};

struct State {
  SdlCursorDevice sdl;
  CursorDevice* device = &sdl;
  std::uint32_t pictureId = 0;
  glm::vec2 hotspot{0, 0};
  bool confined = false;
};
State& S() {
  static auto& state = *new State;
  return state;
}

}  // namespace

void SystemCursor::SetPicture(const Texture* picture, glm::vec2 hotspot) {
  State& s = S();
  const std::uint32_t id = picture ? picture->id() : 0;
  if (id == s.pictureId && (id == 0 || hotspot == s.hotspot)) return;
  s.pictureId = id;
  s.hotspot = hotspot;
  s.device->SetPicture(picture, hotspot);
}

void SystemCursor::SetConfined(bool confined) {
  State& s = S();
  if (confined == s.confined) return;
  s.confined = confined;
  s.device->SetConfined(confined);
}

std::uint32_t SystemCursor::pictureId() { return S().pictureId; }
glm::vec2 SystemCursor::hotspot() { return S().hotspot; }
bool SystemCursor::confined() { return S().confined; }

void SystemCursor::SetDevice(CursorDevice* device) { S().device = device ? device : &S().sdl; }

void SystemCursor::Reset() {
  SetPicture(nullptr, {0, 0});
  SetConfined(false);
}

}  // namespace kestrune::engine
