#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"
#include "mechanics/character_parts/character_falling_in_hole_mode.h"

namespace kestrune {

// A character tumbling down a shaft as a free 2D rigid body. It spins at its own rate, faster
// when it falls faster and right after a swipe; gravity and drag follow the input direction of
// its CharacterFallingInHoleInputSwitch in one of two modes.
class CharacterFallingInHole : public AutoSystemData<CharacterFallingInHole> {
  KESTRUNE_COMPONENT(CharacterFallingInHole, AutoSystemData<CharacterFallingInHole>)

 public:
  using Mode = CharacterFallingInHoleMode;
  static constexpr float kMaxInputSpeed = 10;  // swipe velocity length cap, world units per second

  static void DescribeFields(engine::FieldSet<CharacterFallingInHole>& f);
  FloatRange speedRange{5, 10};              // fall speeds over which the speed spin grows
  float rotationSpeed = 90;                  // degrees per second at rotationSpeedNormalized 1
  float rotationSpeedFromPhysicsSpeed = 180;  // degrees per second added at the top of speedRange
  float rotationDir = 1;                     // +1 or -1, drawn on enable
  float rotationSpeedNormalized = 0;         // 0..1, drawn on enable
  Mode mode = Mode::Slowdown;
  float inputRotationMultiplier = 25;  // degrees per second per unit of swipe speed
  glm::vec2 inputSpeed{0.0f};          // the last swipe velocity, written by the input scheme

  // Draws the spin direction, then the base rate, from the shared random source.
  struct ReactiveSys : ReactiveEnableSystem<CharacterFallingInHole> {
    void OnEnable(CharacterFallingInHole& fall) override;
  };
  // Before the world step, for each character with a body and an input switch: angular
  // velocity from spin, fall speed and swipe; the swipe decays; gravity scale and drag by mode
  // and direction. A mode outside the enum throws once the angular velocity is set.
  struct PhysicsSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
