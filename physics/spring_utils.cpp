#include "physics/spring_utils.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/fields.h"

namespace kestrune {

namespace {

// A negative product would give a NaN damping; no damping is the sound reading.
float DampingTerm(const SpringSettings& settings, float mass) {
  return settings.dampingRatio * 2.0f * std::sqrt(std::max(0.0f, settings.spring * mass));
}

}  // namespace

// Authored springs are stepped in steps of up to 1/60 s (velocity first, then position). That stays
// stable while step^2 x spring + 2 x step x damping < 4; at the bounds here it is 2.8, while a stiffer
// spring or a heavier damping would swing the body further each step until its numbers overflow.
// A negative spring (stiffness x mass below 0) is refused here.
void SpringSettings::DescribeFields(engine::FieldSet<SpringSettings>& f) {
  f.Add("spring", &SpringSettings::spring, {0, 400}).Add("dampingRatio", &SpringSettings::dampingRatio, {0, 2});
}

namespace {
// Only the target is authored; the motion starts at rest at the authored target, read or copied,
// so an object placed by its spring stays where it was authored until the target moves.
template <class S>
void StartAtRestOnTarget(engine::FieldSet<S>& f) {
  engine::FieldInfo& field = f.out().back();
  field.read = [read = std::move(field.read)](void* target, const nlohmann::json& value, engine::LoadContext& ctx) {
    read(target, value, ctx);
    auto& spring = *static_cast<S*>(target);
    SpringUtils::ResetAtPosition(spring, spring.targetPos);
  };
  field.copy = [copy = std::move(field.copy)](const void* source, void* target, const engine::CloneContext& ctx) {
    copy(source, target, ctx);
    auto& spring = *static_cast<S*>(target);
    SpringUtils::ResetAtPosition(spring, spring.targetPos);
  };
}
}  // namespace

void SpringState1D::DescribeFields(engine::FieldSet<SpringState1D>& f) {
  f.Add("targetPos", &SpringState1D::targetPos, {-1e6, 1e6});
  StartAtRestOnTarget(f);
}
void SpringState2D::DescribeFields(engine::FieldSet<SpringState2D>& f) {
  f.Add("targetPos", &SpringState2D::targetPos, {-1e6, 1e6});
  StartAtRestOnTarget(f);
}

BodyState1 BodySimulation::Integrate(BodyState1 state, float acceleration, float drag, float dt) {
  state.velocity = (state.velocity + acceleration * dt) * std::exp(-drag * dt);
  state.position += state.velocity * dt;
  return state;
}

BodyState2 BodySimulation::Integrate(BodyState2 state, glm::vec2 acceleration, float drag, float dt) {
  state.velocity = (state.velocity + acceleration * dt) * std::exp(-drag * dt);
  state.position += state.velocity * dt;
  return state;
}

glm::vec2 SpringUtils::GetAcceleration2(const SpringSettings& settings, const BodyState2& state,
                                        glm::vec2 targetPosition, float mass) {
  return -settings.spring * (state.position - targetPosition) - DampingTerm(settings, mass) * state.velocity;
}

float SpringUtils::GetAcceleration1(const SpringSettings& settings, const BodyState1& state, float targetPosition,
                                    float mass) {
  return -settings.spring * (state.position - targetPosition) - DampingTerm(settings, mass) * state.velocity;
}

void SpringUtils::Step(SpringState1D& spring, const SpringSettings& settings, float dt) {
  spring.prevState = spring.state;
  const float a = GetAcceleration1(settings, spring.state, spring.targetPos, 1);
  spring.state = BodySimulation::Integrate(spring.state, a, 0, dt);
}

void SpringUtils::Step(SpringState2D& spring, const SpringSettings& settings, float dt) {
  spring.prevState = spring.state;
  const glm::vec2 a = GetAcceleration2(settings, spring.state, spring.targetPos, 1);
  spring.state = BodySimulation::Integrate(spring.state, a, 0, dt);
}

void SpringUtils::ResetAtPosition(SpringState1D& spring, float position) {
  spring.state = {position, 0};
  spring.prevState = {position, 0};
}

void SpringUtils::ResetAtPosition(SpringState2D& spring, glm::vec2 position) {
  spring.state = {position, glm::vec2(0.0f)};
  spring.prevState = {position, glm::vec2(0.0f)};
}

float SpringUtils::Interpolate(const SpringState1D& spring, float factor) {
  const float t = std::clamp(factor, 0.0f, 1.0f);
  return spring.prevState.position + (spring.state.position - spring.prevState.position) * t;
}

glm::vec2 SpringUtils::Interpolate(const SpringState2D& spring, float factor) {
  const float t = std::clamp(factor, 0.0f, 1.0f);
  return glm::mix(spring.prevState.position, spring.state.position, t);
}

float SpringUtils::FixTargetAngle(float current, float target) {
  // Floor modulo keeps the difference in -180..180 for negative turns too.
  float delta = std::fmod(target - current + 180.0f, 360.0f);
  if (delta < 0) delta += 360.0f;
  return current + delta - 180.0f;
}

}  // namespace kestrune
