#pragma once

#include <cstddef>

namespace kestrune {

namespace engine {
class GameObject;
}

// What the first opening of a user-interface state would otherwise do in one frame, done ahead
// while the loading screen shows, one piece per call: each localized text of the state is laid
// out as it will show (its font's glyph atlas at its size made, its glyphs drawn, the atlas on
// the GPU), and each preview capture gets its texture and GL objects.
struct UIStatePreparation {
  // Does piece number `done` of the state's subtree (inactive objects included) and counts it;
  // false once every piece is done.
  static bool PrepareNext(engine::GameObject& state, std::size_t& done);
};

}  // namespace kestrune
