#pragma once

namespace kestrune::engine {

// Whether the system mouse cursor shows over the game window (user-interface states hide it
// during play). The choice is kept and applied to the window's cursor as soon as video is up.
namespace Cursor {
void SetVisible(bool visible);
bool visible();
// Applies the kept choice to the system cursor (the window calls it once it is open).
void Apply();
// Visible again (engine reset).
void Reset();
}  // namespace Cursor

}  // namespace kestrune::engine
