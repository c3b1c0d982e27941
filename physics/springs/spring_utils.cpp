#include "physics/springs/spring_utils.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/files/fields.h"

namespace kestrune {

namespace {

// A negative product would give a NaN damping; no damping is the sound reading.
float DampingTerm(const SpringSettings& settings, float mass) {
  return settings.dampingRatio * 2.0f * std::sqrt(std::max(0.0f, settings.spring * mass));
}

// A step of h, velocity first and then position, is stable while h^2 x spring + 2 x h x damping < 4;
// beyond, each step swings the body further until its numbers overflow. Authored springs (spring up
// to 400, dampingRatio up to 2) reach 2.78 at h = 1/60 s, so sub-steps are kept within 2.8: a step
// of 1/60 s or shorter is never split, while the frame tick's 1/24 s is taken in three.
constexpr float kStableStepBound = 2.8f;
// Enough for every authored spring at a tick of 1 s (60 sub-steps), the longest a tick can be.
constexpr int kMaxSubSteps = 64;

// The fewest equal sub-steps of dt that keep within kStableStepBound.
int SubSteps(const SpringSettings& settings, float dt) {
  const float k = std::max(0.0f, settings.spring);
  const float c = DampingTerm(settings, 1);
  // The longest stable sub-step solves k h^2 + 2 c h = bound (written so k = 0 needs no division).
  const float longest = kStableStepBound / (c + std::sqrt(c * c + k * kStableStepBound));
  const float n = std::ceil(dt / longest);
  if (!(n > 1)) return 1;  // also for a NaN: one step as before
  return n < kMaxSubSteps ? static_cast<int>(n) : kMaxSubSteps;
}

float AccelerationOf(const SpringSettings& settings, const BodyState1& state, float target) {
  return SpringUtils::GetAcceleration1(settings, state, target, 1);
}
glm::vec2 AccelerationOf(const SpringSettings& settings, const BodyState2& state, glm::vec2 target) {
  return SpringUtils::GetAcceleration2(settings, state, target, 1);
}

template <class S>
void StepInSubSteps(S& spring, const SpringSettings& settings, float dt) {
  spring.prevState = spring.state;
  const int n = SubSteps(settings, dt);
  const float h = dt / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const auto a = AccelerationOf(settings, spring.state, spring.targetPos);
    spring.state = BodySimulation::Integrate(spring.state, a, 0, h);
  }
}

}  // namespace

// A negative spring (stiffness x mass below 0) is refused here. Step keeps every authored spring
// stable at any physics step (see SubSteps).
void BodyState1::DescribeFields(engine::FieldSet<BodyState1>& f) {
  f.Add("position", &BodyState1::position, {-1e6, 1e6}).Add("velocity", &BodyState1::velocity, {-1e6, 1e6});
}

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
  StepInSubSteps(spring, settings, dt);
}

void SpringUtils::Step(SpringState2D& spring, const SpringSettings& settings, float dt) {
  StepInSubSteps(spring, settings, dt);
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
