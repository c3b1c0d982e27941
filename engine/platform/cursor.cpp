#include "engine/platform/cursor.h"

#include <SDL.h>

namespace kestrune::engine {

namespace {
bool& Visible() {
  static bool visible = true;
  return visible;
}
}  // namespace

void Cursor::SetVisible(bool visible) {
  Visible() = visible;
  Apply();
}

bool Cursor::visible() { return Visible(); }

void Cursor::Apply() {
  // Without video there is no cursor to show or hide; the choice waits for the window.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(Visible() ? SDL_ENABLE : SDL_DISABLE);
}

void Cursor::Reset() { SetVisible(true); }

}  // namespace kestrune::engine
