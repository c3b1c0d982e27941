/*
 * Steps authored springs and places objects by them. In the 2D chain one system copies a target
 * object's position into the spring state, another advances that state by PhysicsTime::dt, and a
 * third puts the object between the previous and current states. These three meet only in the
 * object's SpringState2DComponent, so a target copied after the step counts from the next step on.
 * SpringToTargetPosition instead carries its own spring and does targeting, stepping and placing
 * in one call.
 */
#include "physics/springs/spring_components.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void Spring1DComponent::DescribeFields(engine::FieldSet<Spring1DComponent>& f) {
  f.Add("springSettings", &Spring1DComponent::springSettings).Add("springState", &Spring1DComponent::springState);
}
void SpringSettingsComponent::DescribeFields(engine::FieldSet<SpringSettingsComponent>& f) {
  f.Add("springSettings", &SpringSettingsComponent::springSettings);
}
void SpringState2DComponent::DescribeFields(engine::FieldSet<SpringState2DComponent>& f) {
  f.Add("springState", &SpringState2DComponent::springState);
}
void Spring2DTarget::DescribeFields(engine::FieldSet<Spring2DTarget>& f) {
  f.Add("targetObject", &Spring2DTarget::targetObject);
}
// The targetPos authored inside spring is really the starting point: reading it puts the spring at
// rest there, and the first update replaces it with targetPosition. Left out, the glide starts
// from 0, 0, since the object's own transform is not consulted.
void SpringToTargetPosition::DescribeFields(engine::FieldSet<SpringToTargetPosition>& f) {
  f.Add("targetPosition", &SpringToTargetPosition::targetPosition, {-1e6, 1e6})
      .Add("isLocal", &SpringToTargetPosition::isLocal)
      .Add("springSettings", &SpringToTargetPosition::springSettings)
      .Add("spring", &SpringToTargetPosition::spring);
}

void Spring1DComponent::PhysicsSys::OnUpdateInstance(Spring1DComponent& c) {
  SpringUtils::Step(c.springState, c.springSettings, PhysicsTime::dt);
}

void Spring2DTarget::Sys::OnUpdateInstance(Spring2DTarget& c) {
  auto* state = c.GetComponent<SpringState2DComponent>();
  const engine::GameObject* target = c.targetObject.get();
  // Without a target object the spring keeps its last targetPos and goes on pulling toward it.
  if (!state || !target) return;
  const glm::vec3 p = target->transform().position();
  state->springState.targetPos = {p.x, p.y};
}

void SpringStateSimulate2DSys::OnUpdateInstance(SpringStateSimulate& c) {
  auto* state = c.GetComponent<SpringState2DComponent>();
  if (!state) return;
  auto* settings = c.GetComponent<SpringSettingsComponent>();
  // A missing state just skips the object, but a state without settings has no stiffness to step
  // with, so it throws and names the object.
  if (!settings)
    throw std::runtime_error("SpringStateSimulate on " + c.gameObject().name() + " needs a SpringSettingsComponent");
  SpringUtils::Step(state->springState, settings->springSettings, PhysicsTime::dt);
}

void InterpolateSpring2DPos::Sys::OnUpdateInstance(InterpolateSpring2DPos& c) {
  auto* state = c.GetComponent<SpringState2DComponent>();
  if (!state) return;
  // States at x 2 and then 4 with a factor of 0.25 give x 2.5. The simulated state is not changed,
  // but the object's world z becomes 0.
  c.transform().SetPosition({SpringUtils::Interpolate(state->springState, PhysicsTime::interpolationLerp()), 0});
}

void SpringToTargetPositionSystem_LateFrameTick::OnUpdateInstance(SpringToTargetPosition& c) {
  c.spring.targetPos = c.targetPosition;
  // From rest at 0 with target 10, the default settings and a dt of 1/60, the acceleration is 10,
  // the velocity becomes 0.167 and the position 0.0028.
  SpringUtils::Step(c.spring, c.springSettings, PhysicsTime::dt);
  const glm::vec3 p{c.spring.position(), 0};
  if (c.isLocal)
    c.transform().SetLocalPosition(p);
  else
    c.transform().SetPosition(p);
}

template void engine::ComponentRegistry::Register<Spring1DComponent>();
template void engine::ComponentRegistry::Register<SpringSettingsComponent>();
template void engine::ComponentRegistry::Register<SpringState2DComponent>();
template void engine::ComponentRegistry::Register<Spring2DTarget>();
template void engine::ComponentRegistry::Register<SpringStateSimulate>();
template void engine::ComponentRegistry::Register<InterpolateSpring2DPos>();
template void engine::ComponentRegistry::Register<SpringToTargetPosition>();
// The name is passed in by the caller, so the order of these lines does not set the order in which
// the systems run.
template void SystemRegistry::Register<Spring2DTarget::Sys>(std::string_view);
template void SystemRegistry::Register<SpringStateSimulate2DSys>(std::string_view);
template void SystemRegistry::Register<InterpolateSpring2DPos::Sys>(std::string_view);
template void SystemRegistry::Register<Spring1DComponent::PhysicsSys>(std::string_view);
template void SystemRegistry::Register<SpringToTargetPositionSystem_LateFrameTick>(std::string_view);

}  // namespace kestrune
