#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/springs/spring_utils.h"

namespace kestrune {

// A diver moves as a free 2D rigid body pulled toward a target, braked above a cruising speed
// and drawn as two sprites (renderer 0 the upper body, 1 the lower) that turn after its travel on
// two angle springs. Angles are degrees, counter-clockwise from +x.

// Pull toward targetPos while targetActive (each physics step).
class DiveCharacterMovementTarget : public AutoSystemData<DiveCharacterMovementTarget> {
  KESTRUNE_COMPONENT(DiveCharacterMovementTarget, AutoSystemData<DiveCharacterMovementTarget>)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterMovementTarget>& f);
  float forceToTarget = 50;
  bool targetActive = false;
  glm::vec2 targetPos{0.0f};  // world

  // A kinematic body gains the force as velocity per second; a dynamic one gets it as a force.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Brakes the body by slowdownForce while it is faster than slowdownTargetSpeed.
class DiveCharacterSlowdownForce : public AutoSystemData<DiveCharacterSlowdownForce> {
  KESTRUNE_COMPONENT(DiveCharacterSlowdownForce, AutoSystemData<DiveCharacterSlowdownForce>)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSlowdownForce>& f);
  float slowdownTargetSpeed = 3.5f;
  bool doSlowdown = false;
  float slowdownForce = 10;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// The upper body turns after the body's velocity (soft at rest, stiff from speedToFullRotate
// up), the lower body after the upper on a softer, underdamped spring.
class DiveCharacterRotationSpring : public AutoSystemData<DiveCharacterRotationSpring> {
  KESTRUNE_COMPONENT(DiveCharacterRotationSpring, AutoSystemData<DiveCharacterRotationSpring>)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterRotationSpring>& f);
  float speedToFullRotate = 10;
  float minSpeedToRotate = 0;
  float minSpring = 10;
  SpringSettings upperBodySpringSettings{1000, 1};
  SpringSettings lowerBodySpringSettings{100, 0.5f};
  SpringState1D upperBodySpring, lowerBodySpring;

  struct PhysicsSys : UpdateSystem {
    void OnUpdate() override;
  };
  // Renderer 0 and 1 of the SpriteAnimationRendering turn to the interpolated angles minus 90.
  struct InterpolateSys : UpdateSystem {
    void OnUpdate() override;
  };
  // Both springs at rest at `angle`.
  void ResetAt(float angle);
};

// The eight animations of one variant. The boil animations loop while a state lasts.
struct DiveCharacterAnimationGroup {
  SpriteAnimationRef glide, glideBoilGlide, glideToIdle, glideToPush, idle, idleBoilIdle, push, pushToGlide;
};

// An authored asset: {"variants": [{"glide": "<animation path>", ... all eight ...}, ...]}.
class DiveCharacterAnimationsAsset {
 public:
  static constexpr std::size_t kMaxVariants = 64;
  static std::shared_ptr<DiveCharacterAnimationsAsset> LoadAsset(const std::string& path);
  std::vector<DiveCharacterAnimationGroup> variants;
};

class DiveCharacterAnimations : public AutoSystemData<DiveCharacterAnimations> {
  KESTRUNE_COMPONENT(DiveCharacterAnimations, AutoSystemData<DiveCharacterAnimations>)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterAnimations>& f);
  engine::AssetRef<DiveCharacterAnimationsAsset> animationsAsset;
  int variant = 0;  // index into the asset's variants
  // The variant's group; throws naming the object when the index is outside the list.
  const DiveCharacterAnimationGroup& Group() const;
};

// Idle, push and glide over the variant's animations, from the push wish and the body's speed.
class DiveCharacterAnimationState : public AutoSystemData<DiveCharacterAnimationState> {
  KESTRUNE_COMPONENT(DiveCharacterAnimationState, AutoSystemData<DiveCharacterAnimationState>)

 public:
  enum class State : std::int32_t { Idle = 0, Push = 1, Glide = 2 };
  static constexpr float kGlideSpeed = 1;  // faster than this a diver glides instead of idling
  static void DescribeFields(engine::FieldSet<DiveCharacterAnimationState>& f);
  State currentState = State::Idle;
  bool targetActive = false;  // the diver wants to push

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::DiveCharacterAnimationState::State> {
  using S = kestrune::DiveCharacterAnimationState::State;
  static constexpr std::array<std::pair<std::string_view, S>, 3> values{
      {{"Idle", S::Idle}, {"Push", S::Push}, {"Glide", S::Glide}}};
};
