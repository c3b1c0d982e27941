/*
 * Holds the requested visibility in one flag that starts as true, and forwards a request to SDL
 * only while its video subsystem is initialised.
 */
#include "engine/platform/cursor.h"

#include <SDL.h>

namespace kestrune::engine {

namespace {
bool requested = true;
}  // namespace

void Cursor::SetVisible(bool visible) {
  requested = visible;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Cursor::visible() { return requested; }

}  // namespace kestrune::engine
