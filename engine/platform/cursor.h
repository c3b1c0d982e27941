#pragma once

namespace kestrune::engine {

// The system mouse cursor's visibility. The last request is kept, so tests and headless runs
// can read it; the window's cursor follows it while SDL video is up.
namespace Cursor {
void SetVisible(bool visible);
bool visible();
}  // namespace Cursor

}  // namespace kestrune::engine
