/*
 * Builds points, circles, ellipses and arrows out of straight segments, which all go through
 * DebugLine to the engine's debug lines. A circle is an ellipse with two equal radii. Nothing is
 * kept between calls.
 */
#include "framework/logging/debug_extension.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/loop/debug_lines.h"
#include "framework/logging/debug_output.h"

namespace kestrune {

namespace {
constexpr glm::vec3 kUp{0, 1, 0}, kRight{1, 0, 0}, kForward{0, 0, 1};

// A colour with all four channels at zero counts as not given and becomes the default colour.
// Opaque black has alpha 1 and stays black.
engine::Color WhiteIfZero(const engine::Color& c) {
  return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0 ? engine::Color{} : c;
}
// A vector of length 1e-5 or less gives zero, so a shape without a direction collapses instead of
// spreading NaN from a division by zero.
glm::vec3 Unit(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// Halfway from u to -u on the sphere: a vector of u's length perpendicular to it. The two are
// opposite, so the arc is picked through the axis least aligned with u.
glm::vec3 HalfwayToOpposite(const glm::vec3& u) {
  const float length = glm::length(u);
  if (length == 0) return u;
  const glm::vec3 n = u / length;
  // The chosen axis must not be parallel to n, or the next line would normalise a zero vector. For
  // n = (1, 0, 0) the y axis is taken.
  glm::vec3 axis = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  axis = glm::normalize(axis - glm::dot(axis, n) * n);
  return axis * length;
}
}  // namespace

void DebugExtension::DebugLine(const glm::vec3& p1, const glm::vec3& p2, const engine::Color& c, float duration,
                               bool depthTest) {
  engine::DebugLines::Draw(p1, p2, c, duration, depthTest);
}

void DebugExtension::DebugPoint(const glm::vec3& position, const engine::Color& color, float scale, float duration,
                                bool depthTest) {
  const engine::Color c = WhiteIfZero(color);
  const float half = scale * 0.5f;
  for (const glm::vec3& axis : {kUp, kRight, kForward})
    DebugLine(position + axis * half, position - axis * half, c, duration, depthTest);
}

void DebugExtension::DebugCircle(const glm::vec3& position, const glm::vec3& up, const engine::Color& color,
                                 float radius, float duration, bool depthTest) {
  DebugEllipse(position, up, color, glm::vec2(radius, radius), duration, depthTest);
}

void DebugExtension::DebugEllipse(const glm::vec3& position, const glm::vec3& up, const engine::Color& color,
                                  const glm::vec2& radius, float duration, bool depthTest) {
  const engine::Color c = WhiteIfZero(color);
  // u has length radius.x and f keeps that length, while r is scaled by radius.y on its own. With
  // up (0, 1, 0) and radius (2, 3), f is (2, 0, 0) and r is (0, 0, -3).
  const glm::vec3 u = Unit(up) * radius.x;
  const glm::vec3 f = HalfwayToOpposite(u);
  const glm::vec3 r = Unit(glm::cross(u, f)) * radius.y;
  glm::vec3 last = position + r;  // the point at angle 0
  // The pass at 0 degrees draws a segment of no length; the 90 after it close the ring at 360.
  for (int degrees = 0; degrees <= 360; degrees += 4) {
    const float a = glm::radians(static_cast<float>(degrees));
    const glm::vec3 next = position + std::cos(a) * r + std::sin(a) * f;
    DebugLine(last, next, c, duration, depthTest);
    last = next;
  }
}

void DebugExtension::DebugArrow2D(const glm::vec3& position, const glm::vec3& direction, const engine::Color& color,
                                  float endSize, float duration) {
  const glm::vec3 tip = position + direction;
  const glm::vec3 d = Unit(direction);
  // For a direction in the XY plane this is the perpendicular in that plane: (1, 0, 0) gives (0,
  // -1, 0). Adding -d makes both head strokes run back from the tip at 45 degrees.
  const glm::vec3 side = glm::cross(d, kForward);
  DebugLine(position, tip, color, duration, true);
  DebugLine(tip, tip + (side - d) * endSize, color, duration, true);
  DebugLine(tip, tip + (-side - d) * endSize, color, duration, true);
}

// RegisterLoggingComponents calls this instantiation.
template void engine::ComponentRegistry::Register<DebugOutput>();

}  // namespace kestrune
