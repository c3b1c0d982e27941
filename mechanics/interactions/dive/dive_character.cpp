/*
 * Moves a diver's rigid body, turns its two sprites after its travel and picks the animations to
 * play. The pull and the brake both go through Push, so either can act on a kinematic or a dynamic
 * body, and the velocity that results is what the rotation springs and the animation states read.
 * The springs advance by the physics step and are only blended for drawing. Animation variants
 * come from a JSON asset that is checked while it loads, and the state machine looks up its group
 * again on each update.
 */
#include "mechanics/interactions/dive/dive_character.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "engine/core/files/authored_json.h"
#include "engine/core/files/fields.h"
#include "engine/core/files/resources.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "geometry/math/vector_math.h"

namespace kestrune {

namespace {
// Both signs are allowed: a negative forceToTarget pushes the body away from the target, and a
// negative slowdownForce speeds it up.
constexpr engine::NumberRange kForce{-1e5, 1e5};
// Not negative, so a body faster than an authored slowdownTargetSpeed has a speed above zero and
// the brake can divide by it.
constexpr engine::NumberRange kSpeed{0, 1e4};

// A force as the body takes it: velocity per second for a kinematic body, a force otherwise.
void Push(engine::Rigidbody2D& body, glm::vec2 force) {
  // A kinematic body has its velocity changed directly, with no mass involved: a force of 48 over
  // a step of 1/24 s adds 2 units per second. The type is read on each call, so a body that
  // changes type between steps gets the same force the other way from then on.
  if (body.bodyType == engine::RigidbodyType2D::Kinematic)
    body.SetVelocity(body.velocity() + force * PhysicsTime::dt);
  else
    body.AddForce(force);
}
}  // namespace

void DiveCharacterMovementTarget::DescribeFields(engine::FieldSet<DiveCharacterMovementTarget>& f) {
  f.Add("forceToTarget", &DiveCharacterMovementTarget::forceToTarget, kForce)
      .Add("targetActive", &DiveCharacterMovementTarget::targetActive)
      .Add("targetPos", &DiveCharacterMovementTarget::targetPos, {-1e5, 1e5});
}

void DiveCharacterMovementTarget::Sys::OnUpdate() {
  ForEach<DiveCharacterMovementTarget, engine::Rigidbody2D>(
      [](DiveCharacterMovementTarget& target, engine::Rigidbody2D& body) {
        if (!target.targetActive) return;
        const glm::vec2 to = target.targetPos - glm::vec2(target.transform().position());
        const float length = glm::length(to);
        // The negated test also stops a NaN length, which a plain length <= 0 would let through to
        // the division and into the body's velocity.
        if (!(length > 0)) return;  // at the target: no direction, no force
        // Only the direction of the offset counts, so the pull is as strong near the target as far
        // from it: an offset of (3, 4) with force 50 gives (30, 40).
        Push(body, to / length * target.forceToTarget);
      });
}

void DiveCharacterSlowdownForce::DescribeFields(engine::FieldSet<DiveCharacterSlowdownForce>& f) {
  f.Add("slowdownTargetSpeed", &DiveCharacterSlowdownForce::slowdownTargetSpeed, kSpeed)
      .Add("doSlowdown", &DiveCharacterSlowdownForce::doSlowdown)
      .Add("slowdownForce", &DiveCharacterSlowdownForce::slowdownForce, kForce);
}

void DiveCharacterSlowdownForce::Sys::OnUpdate() {
  ForEach<DiveCharacterSlowdownForce, engine::Rigidbody2D>(
      [](DiveCharacterSlowdownForce& slowdown, engine::Rigidbody2D& body) {
        if (!slowdown.doSlowdown) return;
        const glm::vec2 v = body.velocity();
        const float s = glm::length(v);
        // The brake points straight against the travel and ends once the speed is down to the
        // threshold. With velocity (3, 4), speed 5, threshold 3.5 and force 10 the push is (-6,
        // -8).
        if (s > slowdown.slowdownTargetSpeed) Push(body, -(v / s) * slowdown.slowdownForce);
      });
}

void DiveCharacterRotationSpring::DescribeFields(engine::FieldSet<DiveCharacterRotationSpring>& f) {
  f.Add("speedToFullRotate", &DiveCharacterRotationSpring::speedToFullRotate, kSpeed)
      .Add("minSpeedToRotate", &DiveCharacterRotationSpring::minSpeedToRotate, kSpeed)
      .Add("minSpring", &DiveCharacterRotationSpring::minSpring, {0, 1000})
      .Add("lowerBodySpringSettings", &DiveCharacterRotationSpring::lowerBodySpringSettings);
}

// Giving both springs the same angle keeps the lower body from swinging toward the upper one right
// after a reset.
void DiveCharacterRotationSpring::ResetAt(float angle) {
  SpringUtils::ResetAtPosition(upperBodySpring, angle);
  SpringUtils::ResetAtPosition(lowerBodySpring, angle);
}

// The steps are split by SpringUtils::Step where the stiff upper spring would be unstable, so a
// physics step of a frame tick (1/24 s) is as safe as a fixed one.
void DiveCharacterRotationSpring::PhysicsSys::OnUpdate() {
  ForEach<DiveCharacterRotationSpring, engine::Rigidbody2D>(
      [](DiveCharacterRotationSpring& r, engine::Rigidbody2D& body) {
        const glm::vec2 v = body.velocity();
        const float speed = glm::length(v);
        auto& upper = r.upperBodySpring;
        auto& lower = r.lowerBodySpring;
        // A body at rest has no direction, so its target is angle 0. The target is fitted to the
        // spring's present position first, because the spring works on a plain number while angles
        // repeat every 360 degrees.
        upper.targetPos = SpringUtils::FixTargetAngle(upper.state.position, speed > 0 ? mathutils::vectorToAngle(v) : 0);
        // Read before the upper spring is stepped below, so the lower body follows the angle the
        // upper one had at the start of this step.
        lower.targetPos = SpringUtils::FixTargetAngle(lower.state.position, upper.state.position);
        // A copy, because the stiffness is replaced on each step and the component's own value
        // must remain the upper end of the blend.
        SpringSettings upperSettings = r.upperBodySpringSettings;
        // Stiffness grows with speed. With the default values, speed 5 is halfway from 0 to 10 and
        // gives a spring of 505, halfway from 10 to 1000.
        upperSettings.spring = Lerp(r.minSpring, r.upperBodySpringSettings.spring,
                                    InverseLerp(r.minSpeedToRotate, r.speedToFullRotate, speed));
        SpringUtils::Step(upper, upperSettings, PhysicsTime::dt);
        SpringUtils::Step(lower, r.lowerBodySpringSettings, PhysicsTime::dt);
      });
}

void DiveCharacterRotationSpring::InterpolateSys::OnUpdate() {
  const float t = PhysicsTime::interpolationLerp();
  ForEach<DiveCharacterRotationSpring, SpriteAnimationRendering>(
      [t](DiveCharacterRotationSpring& r, SpriteAnimationRendering& rendering) {
        // Sprites are drawn facing up, so travel straight up, at 90 degrees, must give a rotation
        // of 0.
        const float angles[2] = {SpringUtils::Interpolate(r.upperBodySpring, t) - 90,
                                 SpringUtils::Interpolate(r.lowerBodySpring, t) - 90};
        // Stops at the shorter of the two lists and skips empty entries, so a diver with a single
        // renderer still has its upper body turned.
        for (std::size_t i = 0; i < 2 && i < rendering.renderers.size(); ++i)
          if (engine::SpriteRenderer* renderer = rendering.renderers[i].get())
            renderer->transform().SetRotationZ(angles[i]);
      });
}

// Loads all variants or throws: a bad entry anywhere ends the load, so no half-filled asset is
// returned. Messages carry the path and, inside the list, the variant index and the key.
std::shared_ptr<DiveCharacterAnimationsAsset> DiveCharacterAnimationsAsset::LoadAsset(const std::string& path) {
  // The order must match that of slots below, since the same index picks the JSON key and the
  // member it fills.
  static constexpr const char* kNames[] = {"glide", "glideBoilGlide", "glideToIdle", "glideToPush",
                                           "idle",  "idleBoilIdle",   "push",        "pushToGlide"};
  const nlohmann::json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"variants"}, ctx);
  // The order of the tests matters: the constant operator[] of the JSON library may not be used
  // with a key that is absent, so contains has to come first.
  if (!file.is_object() || !file.contains("variants") || !file["variants"].is_array() || file["variants"].empty() ||
      file["variants"].size() > kMaxVariants)
    throw std::runtime_error(fmt::format("{}: expected {{\"variants\": [...]}} with 1 to {} variants", path, kMaxVariants));
  auto asset = std::make_shared<DiveCharacterAnimationsAsset>();
  for (std::size_t v = 0; v < file["variants"].size(); ++v) {
    const nlohmann::json& entry = file["variants"][v];
    ctx.SetField(fmt::format("variants[{}]", v));
    if (!entry.is_object()) throw std::runtime_error(fmt::format("{} variants[{}]: expected an object", path, v));
    engine::AuthoredJson::RefuseUnknownKeys(entry, {kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5], kNames[6], kNames[7]}, ctx);
    DiveCharacterAnimationGroup group;
    // These pointers lead into the local group, so all eight must be filled before the group is
    // moved into the asset.
    SpriteAnimationRef* slots[] = {&group.glide, &group.glideBoilGlide, &group.glideToIdle, &group.glideToPush,
                                   &group.idle,  &group.idleBoilIdle,   &group.push,        &group.pushToGlide};
    for (int i = 0; i < 8; ++i) {
      const std::string where = fmt::format("{} variants[{}].{}", path, v, kNames[i]);
      if (!entry.contains(kNames[i]) || !entry[kNames[i]].is_string())
        throw std::runtime_error(where + ": missing; expected an animation path");
      // A failed load is thrown again with the variant and key in front, as the inner message
      // alone need not tell which entry asked for the animation.
      try {
        *slots[i] = engine::Resources::Load<SpriteAnimation>(entry[kNames[i]].get<std::string>());
      } catch (const std::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", where, e.what()));
      }
      if (!*slots[i] || (*slots[i])->frames.empty()) throw std::runtime_error(where + ": the animation has no frames");
    }
    asset->variants.push_back(std::move(group));
  }
  return asset;
}

void DiveCharacterAnimations::DescribeFields(engine::FieldSet<DiveCharacterAnimations>& f) {
  // The upper bound is only the largest list an asset may have; whether the index fits the actual
  // list is checked in Group.
  f.Add("animationsAsset", &DiveCharacterAnimations::animationsAsset)
      .Add("variant", &DiveCharacterAnimations::variant, {0, DiveCharacterAnimationsAsset::kMaxVariants - 1});
}

// The reference points into the shared asset, so it must not be kept beyond the asset or a change
// to its variants.
const DiveCharacterAnimationGroup& DiveCharacterAnimations::Group() const {
  if (!animationsAsset)
    throw std::runtime_error(fmt::format("DiveCharacterAnimations on '{}': no animationsAsset", gameObject().name()));
  const auto& variants = animationsAsset->variants;
  // The negative test comes before the cast, which would otherwise turn -1 into a huge index and
  // report it less clearly. With 3 variants, 0 to 2 pass and 3 throws.
  if (variant < 0 || static_cast<std::size_t>(variant) >= variants.size())
    throw std::out_of_range(fmt::format("DiveCharacterAnimations on '{}': variant {} is outside the {} variants of {}",
                                        gameObject().name(), variant, variants.size(), animationsAsset.path()));
  return variants[static_cast<std::size_t>(variant)];
}

void DiveCharacterAnimationState::DescribeFields(engine::FieldSet<DiveCharacterAnimationState>& f) {
  f.Add("currentState", &DiveCharacterAnimationState::currentState)
      .Add("targetActive", &DiveCharacterAnimationState::targetActive);
}

// Each row of the state table; rows not met (an animation still playing) change nothing.
void DiveCharacterAnimationState::Sys::OnUpdate() {
  using Utils = SpriteAnimationPlayerUtils;
  ForEach<DiveCharacterAnimationState, DiveCharacterAnimations, SpriteAnimationPlayer, engine::Rigidbody2D>(
      [](DiveCharacterAnimationState& s, DiveCharacterAnimations& animations, SpriteAnimationPlayer& player,
         engine::Rigidbody2D& body) {
        const DiveCharacterAnimationGroup& g = animations.Group();
        const bool finished = Utils::IsFinishedOrNotPlaying(player);
        const bool fast = glm::length(body.velocity()) > kGlideSpeed;
        // Compares the asset pointers, not the paths or the frames.
        const auto showing = [&](const SpriteAnimationRef& a) { return player.currentAnim.get() == a.get(); };
        const auto queue = [&](const SpriteAnimationRef& a) { Utils::AddToQueue(player, a, 0, {}); };
        switch (s.currentState) {
          case State::Idle:
            if (s.targetActive) {
              // A push may cut into the idle boil, but any other animation has to finish first.
              // Returning without a change is enough, since targetActive is tested again on the
              // next update.
              if (!showing(g.idleBoilIdle) && !finished) return;
              // The one transition that clears the player first, so that the push does not line up
              // behind the boil.
              Utils::Clear(player);
              queue(g.push);
              s.currentState = State::Push;
            } else if (fast) {
              // Drifting off does not wait for the idle animation to finish. The state changes in
              // the same update, so this is queued once and not on each frame.
              queue(g.glideBoilGlide);
              s.currentState = State::Glide;
            } else if (finished) {
              // The boil repeats because it is queued again whenever the player has finished; the
              // glide boil below works the same way.
              queue(g.idleBoilIdle);
            }
            return;
          case State::Push:
            // The wish is not read here, so a push that has begun plays to its end even if the
            // finger lifts. A wish that is held runs push, pushToGlide, glide, glideToPush and
            // push again.
            if (!finished) return;
            queue(g.pushToGlide);
            queue(g.glide);
            s.currentState = State::Glide;
            return;
          case State::Glide:
            if (s.targetActive) {
              if (!showing(g.glideBoilGlide) && !finished) return;
              queue(g.glideToPush);
              queue(g.push);
              s.currentState = State::Push;
            } else if (finished) {
              // Still fast means another round of the boil and no change of state; a slow diver
              // gets the transition followed by idle, in that order.
              queue(fast ? g.glideBoilGlide : g.glideToIdle);
              if (!fast) {
                queue(g.idle);
                s.currentState = State::Idle;
              }
            }
            return;
        }
        // Each case above returns, so this is reached only when currentState holds a number that
        // is not one of the enumerators.
        throw std::out_of_range(fmt::format("DiveCharacterAnimationState on '{}': state {} is outside 0 to 2",
                                            s.gameObject().name(), static_cast<int>(s.currentState)));
      });
}

// Explicit instantiations: they make the compiler emit Register for these types here, so a new
// component or system in this file needs its own line.
template void engine::ComponentRegistry::Register<DiveCharacterMovementTarget>();
template void engine::ComponentRegistry::Register<DiveCharacterSlowdownForce>();
template void engine::ComponentRegistry::Register<DiveCharacterRotationSpring>();
template void engine::ComponentRegistry::Register<DiveCharacterAnimations>();
template void engine::ComponentRegistry::Register<DiveCharacterAnimationState>();
template void SystemRegistry::Register<DiveCharacterMovementTarget::Sys>(std::string_view);
template void SystemRegistry::Register<DiveCharacterSlowdownForce::Sys>(std::string_view);
template void SystemRegistry::Register<DiveCharacterRotationSpring::PhysicsSys>(std::string_view);
template void SystemRegistry::Register<DiveCharacterRotationSpring::InterpolateSys>(std::string_view);
template void SystemRegistry::Register<DiveCharacterAnimationState::Sys>(std::string_view);

}  // namespace kestrune
