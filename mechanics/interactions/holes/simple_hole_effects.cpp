/*
 * Turns a hole's openness into visible and physical effects: scale, particle emission, vortex
 * strength, point force and effector width. SimpleHoleTransform reads the SimpleHoleOpenState on
 * its own object, while the other appliers go through OpennessOf to the object their holeObject
 * names. Each result is recomputed from the current openness on every update and overwrites the
 * target's value, so nothing accumulates and the appliers do not depend on one another.
 */
#include "mechanics/interactions/holes/simple_hole_effects.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/transform.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/render/particle_system.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "mechanics/interactions/holes/hole_effector_2d.h"
#include "mechanics/interactions/holes/simple_hole.h"
#include "physics/effectors/particle_vortex.h"

namespace kestrune {

namespace {
// Negative scales are allowed and mirror the object.
constexpr engine::NumberRange kScale{-1e3, 1e3};
constexpr engine::NumberRange kForce{-1e5, 1e5};

// The openness of the applier's hole; throws naming the applier when the hole has none.
float OpennessOf(const engine::Handle<engine::GameObject>& hole, const engine::Component& applier, const char* type) {
  // An empty handle, a vanished hole and an object without the component all end in the same
  // exception, so a miswired applier stops with its name instead of running on a default.
  const engine::GameObject* object = hole.get();
  const auto* open = object ? object->GetComponent<SimpleHoleOpenState>() : nullptr;
  if (!open)
    throw std::runtime_error(fmt::format("{} on '{}': holeObject names no object with a SimpleHoleOpenState", type,
                                         applier.gameObject().name()));
  return open->holeOpenLerp;
}

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void SimpleHoleTransform::DescribeFields(engine::FieldSet<SimpleHoleTransform>& f) {
  f.Add("minScale", &SimpleHoleTransform::minScale, kScale).Add("maxScale", &SimpleHoleTransform::maxScale, kScale);
}

void SimpleHoleTransform::Sys::OnUpdate() {
  ForEach<SimpleHoleTransform, SimpleHoleOpenState>([](SimpleHoleTransform& t, SimpleHoleOpenState& open) {
    // With the default scales an openness of 0.8 gives 0.1 + 0.9 x 0.8 = 0.82, and 1.0 gives 1.
    // The absolute value makes a swing below zero grow the hole again: -0.1 gives 0.19, not 0.01.
    const float s = LerpUnclamped(t.minScale, t.maxScale, std::fabs(open.holeOpenLerp));
    t.transform().SetLocalScale(glm::vec3(s));
  });
}

void SimpleHoleOpenToParticleSystemEmission::DescribeFields(
    engine::FieldSet<SimpleHoleOpenToParticleSystemEmission>& f) {
  // Within what a particle system takes as its authored rate.
  f.Add("holeObject", &SimpleHoleOpenToParticleSystemEmission::holeObject)
      .Add("minEmission", &SimpleHoleOpenToParticleSystemEmission::minEmission, {0, 1e6})
      .Add("maxEmission", &SimpleHoleOpenToParticleSystemEmission::maxEmission, {0, 1e6});
}

void SimpleHoleOpenToParticleSystemEmission::Sys::OnUpdateInstance(SimpleHoleOpenToParticleSystemEmission& a) {
  auto* particles = a.GetComponent<engine::ParticleSystem>();
  // Tested before the openness is read, so an applier without a particle system does nothing and
  // its holeObject may stay unset. The other OnUpdateInstance methods below keep the same order.
  if (!particles) return;
  // With the default limits of 0 and 50 this is 40 particles per second at the resting 0.8 and 50
  // at 1.0.
  particles->rateOverTime =
      Lerp(a.minEmission, a.maxEmission, OpennessOf(a.holeObject, a, "SimpleHoleOpenToParticleSystemEmission"));
}

void SimpleHoleOpenToVortexStrength::DescribeFields(engine::FieldSet<SimpleHoleOpenToVortexStrength>& f) {
  f.Add("holeObject", &SimpleHoleOpenToVortexStrength::holeObject);
}

void SimpleHoleOpenToVortexStrength::Sys::OnUpdateInstance(SimpleHoleOpenToVortexStrength& a) {
  auto* vortex = a.GetComponent<ParticleVortex>();
  if (!vortex) return;
  // Passed on as it is, without limits of its own, so overshoot of the spring reaches the vortex.
  vortex->lerp = OpennessOf(a.holeObject, a, "SimpleHoleOpenToVortexStrength");
}

void HoleOpenToPointEffectorForce::DescribeFields(engine::FieldSet<HoleOpenToPointEffectorForce>& f) {
  f.Add("holeObject", &HoleOpenToPointEffectorForce::holeObject)
      .Add("minForce", &HoleOpenToPointEffectorForce::minForce, kForce)
      .Add("maxForce", &HoleOpenToPointEffectorForce::maxForce, kForce);
}

void HoleOpenToPointEffectorForce::Sys::OnUpdateInstance(HoleOpenToPointEffectorForce& a) {
  auto* effector = a.GetComponent<engine::PointEffector2D>();
  if (!effector) return;
  // With the defaults the magnitude is -8 at the resting 0.8 and -10 at 1.0, so the pull never
  // stops at rest; it only strengthens when a character is in.
  effector->SetForceMagnitude(Lerp(a.minForce, a.maxForce, OpennessOf(a.holeObject, a, "HoleOpenToPointEffectorForce")));
}

void HoleOpenToHoleEffector::DescribeFields(engine::FieldSet<HoleOpenToHoleEffector>& f) {
  // The upper limit of 0.999 keeps the divisor 1 - minHoleLerp in OnUpdateInstance at 0.001 or
  // more; a value of 1 would divide by zero.
  f.Add("holeObject", &HoleOpenToHoleEffector::holeObject)
      .Add("minHoleLerp", &HoleOpenToHoleEffector::minHoleLerp, {-10, 0.999})
      .Add("maxWidth", &HoleOpenToHoleEffector::maxWidth, {0, 1e4});
}

void HoleOpenToHoleEffector::Sys::OnUpdateInstance(HoleOpenToHoleEffector& a) {
  auto* effector = a.GetComponent<HoleEffector2D>();
  if (!effector) return;
  const float o = OpennessOf(a.holeObject, a, "HoleOpenToHoleEffector");
  // Maps openness from minHoleLerp to 1 onto a width from 0 to maxWidth, without clamping. With
  // the defaults, 0.8 gives 3 x 0.2 / 0.4 = 1.5, 1.0 gives 3, and 0.5 gives -0.75, the negative
  // width that stands for no opening.
  effector->forceSettings.holeWidth = a.maxWidth * (o - a.minHoleLerp) / (1 - a.minHoleLerp);
}

// Generates Register for each applier component, then for the system that drives it.
template void engine::ComponentRegistry::Register<SimpleHoleTransform>();
template void engine::ComponentRegistry::Register<SimpleHoleOpenToParticleSystemEmission>();
template void engine::ComponentRegistry::Register<SimpleHoleOpenToVortexStrength>();
template void engine::ComponentRegistry::Register<HoleOpenToPointEffectorForce>();
template void engine::ComponentRegistry::Register<HoleOpenToHoleEffector>();
template void SystemRegistry::Register<SimpleHoleTransform::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleOpenToParticleSystemEmission::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleOpenToVortexStrength::Sys>(std::string_view);
template void SystemRegistry::Register<HoleOpenToPointEffectorForce::Sys>(std::string_view);
template void SystemRegistry::Register<HoleOpenToHoleEffector::Sys>(std::string_view);

}  // namespace kestrune
