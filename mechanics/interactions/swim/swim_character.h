#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"
#include "physics/springs/spring_utils.h"

namespace kestrune {

// A swimmer moves in the plane as a 2D body; its height above the water surface is a separate
// one-dimensional body that raises and lowers its picture. Above the surface gravity pulls it
// down; below it a damped spring pulls it to its state's depth, and pressure pushes it deeper.
class SwimCharacterState : public AutoSystemData<SwimCharacterState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(SwimCharacterState, AutoSystemData<SwimCharacterState>)

 public:
  enum class State : std::int32_t {
    None = 0,
    Falling = 1,
    Swimming = 2,
    PrepareForDivingUp = 3,
    StartDivingDown = 4,
    Diving = 5,
    AppearFromDiving = 6,
    FallDive = 7,
  };
  static void DescribeFields(engine::FieldSet<SwimCharacterState>& f);
  State currentState = State::None;
  State targetState = State::None;  // a change is committed at the end of the frame's state systems
  float currentStateTime = 0;       // s in the current state
  void ResetForPooling() override;
};

class SwimCharacterPhysics : public AutoSystemData<SwimCharacterPhysics>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(SwimCharacterPhysics, AutoSystemData<SwimCharacterPhysics>)

 public:
  static constexpr float kGravity = -39.24f;
  static constexpr float kDrag = 0.1f;
  static constexpr float kPressureFactor = -100;
  static constexpr float kMaxPressure = 100;  // the simulation's pressure is clamped to ±this
  static void DescribeFields(engine::FieldSet<SwimCharacterPhysics>& f);
  float springTarget = 0;      // height the spring pulls to under the surface
  BodyState1 bodyState;        // height above the surface and its rate
  BodyState1 prevBodyState;    // before the last physics step, for interpolation
  float pressure = 0;          // pushes down
  float downForceShare = 0;    // runtime: what the down force has added to pressure
  float crowdDiveShare = 0;    // runtime: what the crowd dive has added to pressure
  SpringSettings springSettings{50, 0.8f};
  bool reportedFault = false;  // runtime: a broken height has been logged
  void ResetForPooling() override;
};

// The visible sprite object, a child whose local height follows the body.
class SwimCharacterAnimationTarget : public AutoSystemData<SwimCharacterAnimationTarget> {
  KESTRUNE_COMPONENT(SwimCharacterAnimationTarget, AutoSystemData<SwimCharacterAnimationTarget>)

 public:
  static void DescribeFields(engine::FieldSet<SwimCharacterAnimationTarget>& f);
  engine::Handle<engine::GameObject> animationObject;
};

class SwimAnimations : public AutoSystemData<SwimAnimations> {
  KESTRUNE_COMPONENT(SwimAnimations, AutoSystemData<SwimAnimations>)

 public:
  static void DescribeFields(engine::FieldSet<SwimAnimations>& f);
  std::vector<SpriteAnimationRef> fallingAnims;
  std::vector<SpriteAnimationRef> swimmingIdleAnims;
  std::vector<SpriteAnimationRef> swimmingSingAnims;  // authored; nothing reads it
};

// The physics and input colliders are switched with the swim state; the effector's stays.
class SwimCharacterColliderReferences : public AutoSystemData<SwimCharacterColliderReferences> {
  KESTRUNE_COMPONENT(SwimCharacterColliderReferences, AutoSystemData<SwimCharacterColliderReferences>)

 public:
  static void DescribeFields(engine::FieldSet<SwimCharacterColliderReferences>& f);
  engine::Handle<engine::GameObject> physicsCollider;
  engine::Handle<engine::GameObject> effectorCollider;
  engine::Handle<engine::GameObject> inputCollider;
};

enum class WaterState : std::int32_t { Swimming = 0, InAir = 1, Diving = 2 };

struct SwimCharacterPhysicsUtils {
  // InAir above 1, Swimming above -1, else Diving.
  static WaterState GetWaterState(const SwimCharacterPhysics& physics);
  // Body and previous body at height, at rest.
  static void ResetAtPos(SwimCharacterPhysics& physics, float height);
  // The physics and input colliders' objects' colliders on or off.
  static void SetColliderActiveState(const SwimCharacterColliderReferences& colliders, bool active);
  // Whether a swimmer in this state takes input and collides.
  static bool CollidersActiveIn(SwimCharacterState::State state);
  // One step of the height simulation.
  static void Step(SwimCharacterPhysics& physics, float dt);
};

// UpdateSystems 208: a swimmer still in None whose target is Falling starts at height 30.
class SwimCharacterInitSystem : public SimpleSystem<SwimCharacterState> {
 public:
  void OnUpdateInstance(SwimCharacterState& state) override;
};

// UpdateSystems 209: the sprite's local height between the last two physics steps.
class SwimPhysicsInterpolationSystem_EarlyUpdate : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// UpdateSystems 213: the state time, then the timed changes of the target.
class SwimCharacterUpdateStateSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// UpdateSystems 215: a change sets the spring target (or hops, or places the swimmer) and the colliders.
class SwimCharacterChangeStatePhysicsSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// UpdateSystems 216: a change plays the target state's animation.
class SwimCharacterChangeStateAnimationSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// UpdateSystems 217: a change is committed and its time restarts.
class SwimCharacterChangeStateSystem : public SimpleSystem<SwimCharacterState> {
 public:
  void OnUpdateInstance(SwimCharacterState& state) override;
};

// PhysicsSystems 112: the height simulation of every swimmer.
class SwimPhysicsSystem_FixedUpdate : public SimpleSystem<SwimCharacterPhysics> {
 public:
  void OnUpdateInstance(SwimCharacterPhysics& physics) override;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::SwimCharacterState::State> {
  using S = kestrune::SwimCharacterState::State;
  static constexpr std::array<std::pair<std::string_view, S>, 8> values{
      {{"None", S::None},
       {"Falling", S::Falling},
       {"Swimming", S::Swimming},
       {"PrepareForDivingUp", S::PrepareForDivingUp},
       {"StartDivingDown", S::StartDivingDown},
       {"Diving", S::Diving},
       {"AppearFromDiving", S::AppearFromDiving},
       {"FallDive", S::FallDive}}};
};
