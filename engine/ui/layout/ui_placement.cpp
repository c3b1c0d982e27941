#include "engine/ui/layout/ui_placement.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/objects/transform.h"

namespace kestrune::engine {

namespace {
// Below this the rectangle is thinner than any pixel of a real canvas and its inverse grows past
// what float keeps precise.
constexpr float kMinDeterminant = 1e-12f;

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

UIPlacement UIPlacement::About(const Transform& transform, glm::vec2 pivot) {
  const glm::vec3& scale = transform.localScale();
  const glm::quat& rotation = transform.localRotation();
  UIPlacement p;
  p.axisX = glm::vec2(rotation * glm::vec3(scale.x, 0, 0));
  p.axisY = glm::vec2(rotation * glm::vec3(0, scale.y, 0));
  // The pivot stays where it is laid out.
  p.offset = pivot - (p.axisX * pivot.x + p.axisY * pivot.y);
  return p;
}

UIPlacement UIPlacement::operator*(const UIPlacement& inner) const {
  UIPlacement p;
  p.axisX = axisX * inner.axisX.x + axisY * inner.axisX.y;
  p.axisY = axisX * inner.axisY.x + axisY * inner.axisY.y;
  p.offset = Apply(inner.offset);
  return p;
}

bool UIPlacement::degenerate() const {
  const float det = axisX.x * axisY.y - axisY.x * axisX.y;
  return !Finite(axisX) || !Finite(axisY) || !Finite(offset) || !(std::abs(det) >= kMinDeterminant);
}

bool UIPlacement::Invert(UIPlacement& out) const {
  if (degenerate()) return false;
  const float det = axisX.x * axisY.y - axisY.x * axisX.y;
  UIPlacement inv;
  inv.axisX = glm::vec2(axisY.y, -axisX.y) / det;
  inv.axisY = glm::vec2(-axisY.x, axisX.x) / det;
  inv.offset = -(inv.axisX * offset.x + inv.axisY * offset.y);
  if (inv.degenerate()) return false;
  out = inv;
  return true;
}

}  // namespace kestrune::engine
