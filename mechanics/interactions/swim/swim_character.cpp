/*
 * Simulates each swimmer's height as a one-dimensional body and runs the state machine that steers
 * it. Fixed steps integrate the height, and a separate pass blends the last two heights onto the
 * sprite. A state change passes through stages: a target is set by timer, height or another
 * system, the physics and animation systems react while target and current state differ, and the
 * last system copies the target into the current state. That copy has to come after both
 * reactions, or they would see no change.
 */
#include "mechanics/interactions/swim/swim_character.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/platform/log.h"
#include "framework/collections/random_list_extensions.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"

namespace kestrune {

using State = SwimCharacterState::State;

void SwimCharacterState::DescribeFields(engine::FieldSet<SwimCharacterState>& f) {
  f.Add("currentState", &SwimCharacterState::currentState).Add("targetState", &SwimCharacterState::targetState);
}

void SwimCharacterState::ResetForPooling() {
  // With both at None no change is pending, so a reused swimmer stays idle until someone sets a
  // target.
  currentState = targetState = State::None;
  currentStateTime = 0;
}

void SwimCharacterPhysics::DescribeFields(engine::FieldSet<SwimCharacterPhysics>& f) {
  using P = SwimCharacterPhysics;
  f.Add("springTarget", &P::springTarget, engine::PhysicsLimits::kCoordinate)
      .Add("bodyState", &P::bodyState)
      .Add("pressure", &P::pressure, {-kMaxPressure, kMaxPressure})
      .Add("springSettings", &P::springSettings);
}

void SwimCharacterPhysics::ResetForPooling() {
  // The shares go together with the pressure: a leftover share would later be subtracted from a
  // pressure that no longer contains it.
  springTarget = pressure = downForceShare = crowdDiveShare = 0;
  bodyState = prevBodyState = {};
  reportedFault = false;
}

void SwimCharacterAnimationTarget::DescribeFields(engine::FieldSet<SwimCharacterAnimationTarget>& f) {
  f.Add("animationObject", &SwimCharacterAnimationTarget::animationObject);
}

void SwimAnimations::DescribeFields(engine::FieldSet<SwimAnimations>& f) {
  f.Add("fallingAnims", &SwimAnimations::fallingAnims)
      .Add("swimmingIdleAnims", &SwimAnimations::swimmingIdleAnims)
      .Add("swimmingSingAnims", &SwimAnimations::swimmingSingAnims);
}

void SwimCharacterColliderReferences::DescribeFields(engine::FieldSet<SwimCharacterColliderReferences>& f) {
  using C = SwimCharacterColliderReferences;
  f.Add("physicsCollider", &C::physicsCollider)
      .Add("effectorCollider", &C::effectorCollider)
      .Add("inputCollider", &C::inputCollider);
}

// The edges belong to the lower band: a height of exactly 1 is Swimming and exactly -1 is Diving.
WaterState SwimCharacterPhysicsUtils::GetWaterState(const SwimCharacterPhysics& physics) {
  const float h = physics.bodyState.position;
  if (h > 1) return WaterState::InAir;
  if (h > -1) return WaterState::Swimming;
  return WaterState::Diving;
}

void SwimCharacterPhysicsUtils::ResetAtPos(SwimCharacterPhysics& physics, float height) {
  // Both heights are set, so the sprite jumps to the new place instead of being blended across
  // from the old one.
  physics.bodyState = physics.prevBodyState = {height, 0};
}

void SwimCharacterPhysicsUtils::SetColliderActiveState(const SwimCharacterColliderReferences& colliders, bool active) {
  // The effector collider is left as it is; a missing object or collider is skipped.
  for (const auto* handle : {&colliders.physicsCollider, &colliders.inputCollider})
    if (engine::GameObject* object = handle->get())
      if (auto* collider = object->GetComponent<engine::Collider2D>()) collider->SetEnabled(active);
}

bool SwimCharacterPhysicsUtils::CollidersActiveIn(State state) { return state == State::Swimming || state == State::FallDive; }

void SwimCharacterPhysicsUtils::Step(SwimCharacterPhysics& p, float dt) {
  // Above the surface the spring has no say, whatever its target: the swimmer falls under gravity
  // until its height is 0 or less, and then the spring takes over.
  const float a = p.bodyState.position > 0 ? SwimCharacterPhysics::kGravity
                                           : SpringUtils::GetAcceleration1(p.springSettings, p.bodyState, p.springTarget, 1);
  // Saved before integrating, because the sprite is drawn between this height and the new one.
  p.prevBodyState = p.bodyState;
  // Pressure comes from several writers; clamped, a crowded swimmer sinks fast but never infinitely.
  const float pressure = std::clamp(std::isfinite(p.pressure) ? p.pressure : 0.0f, -SwimCharacterPhysics::kMaxPressure,
                                    SwimCharacterPhysics::kMaxPressure);
  // Pressure acts as an extra acceleration on top of gravity or the spring. The clamp works on a
  // local copy, so the stored value and its shares still match.
  p.bodyState = BodySimulation::Integrate(p.bodyState, a + pressure * SwimCharacterPhysics::kPressureFactor,
                                          SwimCharacterPhysics::kDrag, dt);
}

void SwimPhysicsSystem_FixedUpdate::OnUpdateInstance(SwimCharacterPhysics& physics) {
  SwimCharacterPhysicsUtils::Step(physics, PhysicsTime::dt);
  // The velocity is checked too, since a broken one would spoil the height at the next step.
  if (std::isfinite(physics.bodyState.position) && std::isfinite(physics.bodyState.velocity)) return;
  // Never hand a broken height on to the picture: the swimmer is put back on the surface.
  if (!physics.reportedFault)
    engine::Log::Error(fmt::format("SwimCharacterPhysics on '{}': the height became {}; the swimmer is put back on the surface",
                                   physics.gameObject().name(), physics.bodyState.position));
  // Limits the error to one per swimmer until it is reset for pooling; the repair below still
  // happens each time.
  physics.reportedFault = true;
  SwimCharacterPhysicsUtils::ResetAtPos(physics, 0);
}

void SwimCharacterInitSystem::OnUpdateInstance(SwimCharacterState& state) {
  // Matches a fresh swimmer asked to fall, and only until the state is committed: after that
  // `currentState` is Falling and the height is left to the simulation.
  if (state.currentState != State::None || state.targetState != State::Falling) return;
  if (auto* physics = state.GetComponent<SwimCharacterPhysics>()) SwimCharacterPhysicsUtils::ResetAtPos(*physics, 30);
}

void SwimPhysicsInterpolationSystem_EarlyUpdate::OnUpdate() {
  const float t = PhysicsTime::interpolationLerp();
  ForEach<SwimCharacterPhysics, SwimCharacterAnimationTarget>([t](SwimCharacterPhysics& p, SwimCharacterAnimationTarget& target) {
    // With heights 2 and then 1 and t = 0.25, the sprite stands at 1.75. Its local x and z are
    // held at 0, so sideways movement has to come from its parent.
    if (engine::GameObject* sprite = target.animationObject.get())
      sprite->transform().SetLocalPosition({0, Lerp(p.prevBodyState.position, p.bodyState.position, t), 0});
  });
}

namespace {

// The target the timer or the height gives a state, or the state itself.
State TimedTarget(const SwimCharacterState& s, const SwimCharacterPhysics* physics) {
  // A case whose condition is not met returns the existing target, so a request from another
  // system survives. A condition that is met overrides that request. A dive runs by itself from
  // here: over 0.4 s of preparing, over 0.1 s of starting down, then Diving.
  switch (s.currentState) {
    case State::Falling: return physics && physics->bodyState.position <= 1 ? State::FallDive : s.targetState;
    case State::PrepareForDivingUp: return s.currentStateTime > 0.4f ? State::StartDivingDown : s.targetState;
    case State::StartDivingDown: return s.currentStateTime > 0.1f ? State::Diving : s.targetState;
    // Lasts a single round: the update after it was committed already asks for Swimming.
    case State::AppearFromDiving: return State::Swimming;
    case State::FallDive: return s.currentStateTime > 2 ? State::Swimming : s.targetState;
    // None, Swimming and Diving have no exit of their own and wait for another system to set a
    // target.
    default: return s.targetState;
  }
}

bool Changes(const SwimCharacterState& s) { return s.targetState != s.currentState; }

}  // namespace

void SwimCharacterUpdateStateSystem::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  ForEach<SwimCharacterState>([dt](SwimCharacterState& s) {
    // Advanced before the test, so the current frame counts towards the limits.
    s.currentStateTime += dt;
    s.targetState = TimedTarget(s, s.GetComponent<SwimCharacterPhysics>());
  });
}

void SwimCharacterChangeStatePhysicsSystem::OnUpdate() {
  ForEach<SwimCharacterState, SwimCharacterPhysics>([](SwimCharacterState& s, SwimCharacterPhysics& p) {
    // Everything below acts once per change, not on each frame spent in a state.
    if (!Changes(s)) return;
    switch (s.targetState) {
      case State::Falling:
      case State::Swimming: p.springTarget = 0; break;
      // Replaces the velocity rather than adding to it, so the hop starts the same whatever the
      // swimmer was doing; the spring target stays as it was.
      case State::PrepareForDivingUp: p.bodyState.velocity = 10; break;  // a hop
      case State::StartDivingDown:
      case State::Diving: p.springTarget = -5; break;
      case State::AppearFromDiving:
        // Starts at -1, the upper edge of the Diving band, at rest, and the spring then lifts it
        // towards 0.
        SwimCharacterPhysicsUtils::ResetAtPos(p, -1);
        p.springTarget = 0;
        break;
      // A landing swimmer is drawn below the surface until the change to Swimming, over 2 s later,
      // puts the target back to 0.
      case State::FallDive: p.springTarget = -2; break;
      case State::None: break;
    }
    // Set on each change from the new state alone, so no earlier setting has to be remembered.
    if (const auto* colliders = s.GetComponent<SwimCharacterColliderReferences>())
      SwimCharacterPhysicsUtils::SetColliderActiveState(*colliders, SwimCharacterPhysicsUtils::CollidersActiveIn(s.targetState));
  });
}

void SwimCharacterChangeStateAnimationSystem::OnUpdate() {
  ForEach<SwimCharacterState, SwimCharacterAnimationTarget>([](SwimCharacterState& s, SwimCharacterAnimationTarget& t) {
    if (!Changes(s)) return;
    engine::GameObject* sprite = t.animationObject.get();
    auto* player = sprite ? sprite->GetComponent<SpriteAnimationPlayer>() : nullptr;
    if (!player) return;
    // Cleared before a list is chosen, so a state without one, such as Diving or FallDive, does
    // not keep the previous animation.
    SpriteAnimationPlayerUtils::Clear(*player);
    const auto* anims = s.GetComponent<SwimAnimations>();
    if (!anims) return;
    const std::vector<SpriteAnimationRef>* list = nullptr;
    if (s.targetState == State::Falling) list = &anims->fallingAnims;
    if (s.targetState == State::Swimming || s.targetState == State::PrepareForDivingUp ||
        s.targetState == State::StartDivingDown)
      list = &anims->swimmingIdleAnims;
    // The pick needs at least one item, hence the check for an empty list. A new one is drawn at
    // each change, even between two states that share the idle list.
    if (list && !list->empty()) SpriteAnimationPlayerUtils::ClearAndPlay(*player, RandomListExtensions::GetRandomItem(*list));
  });
}

void SwimCharacterChangeStateSystem::OnUpdateInstance(SwimCharacterState& s) {
  // Asking again for the state a swimmer is already in does not restart its timer.
  if (!Changes(s)) return;
  s.currentState = s.targetState;
  s.currentStateTime = 0;
}

template void engine::ComponentRegistry::Register<SwimCharacterState>();
template void engine::ComponentRegistry::Register<SwimCharacterPhysics>();
template void engine::ComponentRegistry::Register<SwimCharacterAnimationTarget>();
template void engine::ComponentRegistry::Register<SwimAnimations>();
template void engine::ComponentRegistry::Register<SwimCharacterColliderReferences>();
template void SystemRegistry::Register<SwimCharacterInitSystem>(std::string_view);
template void SystemRegistry::Register<SwimPhysicsInterpolationSystem_EarlyUpdate>(std::string_view);
template void SystemRegistry::Register<SwimCharacterUpdateStateSystem>(std::string_view);
template void SystemRegistry::Register<SwimCharacterChangeStatePhysicsSystem>(std::string_view);
template void SystemRegistry::Register<SwimCharacterChangeStateAnimationSystem>(std::string_view);
template void SystemRegistry::Register<SwimCharacterChangeStateSystem>(std::string_view);
template void SystemRegistry::Register<SwimPhysicsSystem_FixedUpdate>(std::string_view);

}  // namespace kestrune
