#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace kestrune {

// Axis-aligned ellipses given by a centre and the two semi-axes (x and y of ellipseRadius).
class EllipseUtils {
 public:
  enum class LineIntersectionMode {
    Infinite = 0,  // the whole line through the two points
    Segment = 1,   // only between the two points
  };

  // The rim counts as inside. An ellipse with a zero semi-axis has no inside.
  static bool IsInside(glm::vec2 point, glm::vec2 ellipseCenter, glm::vec2 ellipseRadius);

  // Clears `results` and appends where the line through pt1 and pt2 crosses the rim: one
  // point for a tangent, else the crossing nearer pt2 first. Nothing for a zero semi-axis or
  // when pt1 == pt2. The caller owns `results`, so it can reuse its storage every frame.
  static void FindEllipseSegmentIntersections(glm::vec2 ellipseCenter, glm::vec2 ellipseRadius, glm::vec2 pt1,
                                              glm::vec2 pt2, std::vector<glm::vec2>& results,
                                              LineIntersectionMode intersectionMode);
};

}  // namespace kestrune
