#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/files/color.h"

namespace kestrune {

// Debug shapes as engine debug lines that stay for `duration` seconds (engine/loop/debug_lines.h).
struct DebugExtension {
  static void DebugLine(const glm::vec3& p1, const glm::vec3& p2, const engine::Color& c, float duration = 0,
                        bool depthTest = true);
  // A cross of three lines of length scale along the world up, right and forward axes.
  static void DebugPoint(const glm::vec3& position, const engine::Color& color, float scale = 1, float duration = 0,
                         bool depthTest = true);
  static void DebugCircle(const glm::vec3& position, const glm::vec3& up, const engine::Color& color, float radius,
                          float duration = 0, bool depthTest = true);
  // 90 segments of 4 degrees in the plane normal to up; half-axis radius.x along f, radius.y along r.
  static void DebugEllipse(const glm::vec3& position, const glm::vec3& up, const engine::Color& color,
                           const glm::vec2& radius, float duration = 0, bool depthTest = true);
  // A line along direction (its full length) with a two-line head of size endSize at the tip.
  static void DebugArrow2D(const glm::vec3& position, const glm::vec3& direction, const engine::Color& color,
                           float endSize, float duration = 0);
};

}  // namespace kestrune
