#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/physics/physics_limits.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class ObjectOnLineSimulationGroupCollision;

// A body that moves along one dimension: along its line (ObjectOnLine), or toward the ground
// (the falling sub-object of a character reads position as the remaining fall distance).
class PhysicsBody1D : public AutoSystemData<PhysicsBody1D> {
  KESTRUNE_COMPONENT(PhysicsBody1D, AutoSystemData<PhysicsBody1D>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsBody1D>& f);

  float position = 0;    // world units along the body's dimension
  bool isFixed = false;  // a fixed body is neither accelerated nor moved by the integration
  float drag = 0;        // 1/s, exponential decay rate of the velocity
  float velocity = 0;    // units per second
  float acceleration = 0;  // units/s², summed by the forces during a physics step, 0 outside one
  float lastPosition = 0;  // position at the start of the last physics step
  bool lastPositionWasSet = false;
  // The objects whose PhysicsCollider1D names this body, rebuilt every physics step.
  std::vector<engine::Handle<engine::GameObject>> colliderObjects;
};

// Shows the body between the last two physics steps instead of at its last step.
class PhysicsBody1DInterpolation : public AutoSystemData<PhysicsBody1DInterpolation> {
  KESTRUNE_COMPONENT(PhysicsBody1DInterpolation, AutoSystemData<PhysicsBody1DInterpolation>)

 public:
  enum class InterpolationMode : std::int32_t { None = 0, Interpolate = 1 };
  static void DescribeFields(engine::FieldSet<PhysicsBody1DInterpolation>& f);
  InterpolationMode mode = InterpolationMode::None;

  // UpdateSystems 139: Position1D = the body position, or the lerp from lastPosition to it by
  // the physics interpolation factor when interpolating after a first step.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Authored values that no system reads.
class PhysicsBody1DDragSinFromPos : public AutoSystemData<PhysicsBody1DDragSinFromPos> {
  KESTRUNE_COMPONENT(PhysicsBody1DDragSinFromPos, AutoSystemData<PhysicsBody1DDragSinFromPos>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsBody1DDragSinFromPos>& f);
  float size = 1;
  float maxDrag = 1;
};

// Advances every free body in ten sub-steps of the physics step, resolving the contacts between
// neighbouring colliders on every line with ObjectOnLineSimulationGroupCollision, then clears
// every acceleration (PhysicsSystems 109).
// A body of a collision line that lacks its PhysicsBody1D, or a collider its Radius, is left out
// of the contacts and reported after the pass, which still moves every body and clears every
// acceleration. A position or velocity that leaves the physics range is brought back, with one
// warning.
struct Physics1DIntegrateSystem_LateFixedUpdate : UpdateSystem {
  void OnUpdate() override;
  static constexpr int kSubSteps = 10;

 private:
  std::vector<ObjectOnLineSimulationGroupCollision*> lines_;  // scratch: the collision lines of this run
  engine::ValueGuard guard_;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::PhysicsBody1DInterpolation::InterpolationMode> {
  using E = kestrune::PhysicsBody1DInterpolation::InterpolationMode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{
      {{"None", E::None}, {"Interpolate", E::Interpolate}}};
};
