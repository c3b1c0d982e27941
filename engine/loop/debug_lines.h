#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/files/color.h"

namespace kestrune::engine {

// One debug line in world space, shown until game time passes `endTime`.
struct DebugLine {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  Color color;
  double endTime = 0;
  bool depthTest = true;
};

// Debug lines drawn for a while. They are kept as a list that the drawing layer shows (in the
// development mode) and tests read; a line of duration 0 lasts for the frame it was drawn in.
namespace DebugLines {
void Draw(const glm::vec3& from, const glm::vec3& to, const Color& color, float duration, bool depthTest);
// The lines still shown at the current game time. Expired lines are dropped here and on
// drawing, at most once per frame, in place (the list keeps its storage).
const std::vector<DebugLine>& lines();
void Clear();
}  // namespace DebugLines

}  // namespace kestrune::engine
