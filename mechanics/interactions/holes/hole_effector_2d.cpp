/*
 * Applies a position-dependent force to each body of a Rigidbody2DGroup. An update runs in three
 * passes: body positions are copied into scratch arrays, a batched job turns each into a force
 * through LocalForce, and the forces are then added to the bodies. The job touches only plain
 * arrays and copied settings, so all access to engine objects stays in the first and last pass.
 */
#include "mechanics/interactions/holes/hole_effector_2d.h"

#include <cmath>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

void HoleEffector2D::ForceSettings::DescribeFields(engine::FieldSet<ForceSettings>& f) {
  constexpr engine::NumberRange kValue{-1e5, 1e5};
  f.Add("minY", &ForceSettings::minY, kValue)
      .Add("maxY", &ForceSettings::maxY, kValue)
      .Add("minYSideForce", &ForceSettings::minYSideForce, kValue)
      .Add("maxYSideForce", &ForceSettings::maxYSideForce, kValue)
      .Add("minYHoleSideForce", &ForceSettings::minYHoleSideForce, kValue)
      .Add("maxYHoleSideForce", &ForceSettings::maxYHoleSideForce, kValue)
      .Add("holeForce", &ForceSettings::holeForce, kValue)
      .Add("holeWidth", &ForceSettings::holeWidth, kValue);
}

void HoleEffector2D::DescribeFields(engine::FieldSet<HoleEffector2D>& f) {
  f.Add("forceSettings", &HoleEffector2D::forceSettings);
}

// With the default settings, l = (3, 50) has height factor 0.5 and lies over the opening: x is
// -(3/6) * 50 = -25 and y is -100. Beside it, l = (-10, 25) has factor 0.25 and gives (-75, -25).
// The division is reached only when holeWidth exceeds |x|, so the divisor is above 0.
glm::vec2 HoleEffector2D::LocalForce(const ForceSettings& s, glm::vec2 l) {
  const float t = InverseLerp(s.minY, s.maxY, l.y);
  if (std::fabs(l.x) < s.holeWidth)  // never true for a width of 0 or below: no opening
    return {-(l.x / s.holeWidth) * Lerp(s.minYHoleSideForce, s.maxYHoleSideForce, t), -s.holeForce};
  const float sign = l.x >= 0 ? 1.0f : -1.0f;
  return {sign * Lerp(s.minYSideForce, s.maxYSideForce, t), -t * s.holeForce};
}

void HoleEffector2DSystem::OnUpdateInstance(HoleEffector2D& effector) {
  const auto* group = effector.GetComponent<Rigidbody2DGroup>();
  if (!group) return;
  const int n = static_cast<int>(group->bodies.size());
  // The arrays grow but never shrink, so after a larger group they hold stale entries past n; the
  // loops must be bounded by n and not by the array size.
  if (static_cast<int>(positions_.size()) < n) {
    positions_.resize(static_cast<std::size_t>(n));
    forces_.resize(static_cast<std::size_t>(n));
  }
  for (int i = 0; i < n; ++i) {
    const engine::Rigidbody2D* body = group->bodies[static_cast<std::size_t>(i)].get();
    // An empty handle gets a placeholder position, which keeps index i the same body in all three
    // passes. Its force is computed but never applied.
    positions_[static_cast<std::size_t>(i)] = body ? glm::vec2(body->transform().position()) : glm::vec2(0.0f);
    forces_[static_cast<std::size_t>(i)] = glm::vec2(0.0f);
  }
  const HoleEffector2D::ForceSettings settings = effector.forceSettings;
  const glm::mat4 toWorld = effector.transform().localToWorldMatrix();
  const glm::mat4 toLocal = effector.transform().worldToLocalMatrix();
  // The raw pointers are taken after the resize, which may move the storage.
  const glm::vec2* positions = positions_.data();
  glm::vec2* forces = forces_.data();
  ForceJobs::ForEachLightElement(n, kBatch, [&](int i) {
    // A w of 1 lets the matrix translation act on the position, while the 0 in the next line
    // leaves it out for the force. For an unrotated, unscaled effector at (10, 0), a body at (13,
    // 50) has the local position (3, 50). Each index writes only its own slot, so batches do not
    // interfere.
    const glm::vec2 l(toLocal * glm::vec4(positions[i], 0, 1));
    forces[i] = glm::vec2(toWorld * glm::vec4(HoleEffector2D::LocalForce(settings, l), 0, 0));
  });
  for (int i = 0; i < n; ++i)
    if (engine::Rigidbody2D* body = group->bodies[static_cast<std::size_t>(i)].get())
      body->AddForce(forces_[static_cast<std::size_t>(i)]);
}

template void engine::ComponentRegistry::Register<HoleEffector2D>();
template void SystemRegistry::Register<HoleEffector2DSystem>(std::string_view);

}  // namespace kestrune
