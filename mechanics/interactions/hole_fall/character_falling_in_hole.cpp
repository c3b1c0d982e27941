/*
 * Drives the spin, gravity and drag of characters falling as 2D bodies. Enabling a character draws
 * its random direction and base rate; from then on each physics update combines these with the
 * body's speed and the last swipe, lets the swipe fade, and picks gravity and drag from the mode
 * and input direction. The swipe and the direction are written elsewhere and only read or decayed
 * here.
 */
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/random.h"
#include "framework/system/system_registration.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kSpin{-1.0e5, 1.0e5};  // degrees per second, and per unit of speed

// Moves v toward zero by at most step; never past it.
glm::vec2 MoveTowardsZero(glm::vec2 v, float step) {
  const float length = glm::length(v);
  // Also covers length 0 with step 0, which would divide by zero below. With v = (3, 4) and step 1
  // the length is 5, the factor 0.8 and the result (2.4, 3.2).
  if (!(length > step)) return glm::vec2(0.0f);  // also a NaN length: no swipe left
  return v * ((length - step) / length);
}

struct GravityAndDrag {
  float gravityScale;
  float drag;
};

// Held characters sink slowly in Slowdown and float in Release; dropped ones fall.
GravityAndDrag ForMode(const CharacterFallingInHole& fall, CharacterFallingInHoleInputDir dir) {
  const bool held = dir == CharacterFallingInHoleInputDir::Up;
  switch (fall.mode) {
    case CharacterFallingInHoleMode::Slowdown: return held ? GravityAndDrag{1, 6} : GravityAndDrag{2, 1};
    case CharacterFallingInHoleMode::Release: return held ? GravityAndDrag{4, 12} : GravityAndDrag{4, 0};
  }
  // Reached only by a mode value outside the enum, since both cases return.
  throw std::out_of_range(fmt::format("CharacterFallingInHole on '{}': mode {} is neither Release (0) nor Slowdown (1)",
                                      fall.gameObject().name(), static_cast<int>(fall.mode)));
}
}  // namespace

void CharacterFallingInHole::DescribeFields(engine::FieldSet<CharacterFallingInHole>& f) {
  // rotationDir, rotationSpeedNormalized and inputSpeed are not listed: the first two are redrawn
  // on every enable, the last is live input.
  f.Add("speedRange", &CharacterFallingInHole::speedRange, engine::PhysicsLimits::kSpeed)
      .Add("rotationSpeed", &CharacterFallingInHole::rotationSpeed, kSpin)
      .Add("rotationSpeedFromPhysicsSpeed", &CharacterFallingInHole::rotationSpeedFromPhysicsSpeed, kSpin)
      .Add("mode", &CharacterFallingInHole::mode)
      .Add("inputRotationMultiplier", &CharacterFallingInHole::inputRotationMultiplier, kSpin);
}

void CharacterFallingInHole::ReactiveSys::OnEnable(CharacterFallingInHole& fall) {
  fall.rotationDir = engine::Random::value() > 0.5f ? 1.0f : -1.0f;
  fall.rotationSpeedNormalized = engine::Random::value();
}

void CharacterFallingInHole::PhysicsSys::OnUpdate() {
  ForEach<CharacterFallingInHole, engine::Rigidbody2D, CharacterFallingInHoleInputSwitch>(
      [](CharacterFallingInHole& fall, engine::Rigidbody2D& body, CharacterFallingInHoleInputSwitch& input) {
        const float n = FloatRangeUtils::GetNormalizedInRange(fall.speedRange, glm::length(body.velocity()));
        // Three rates in degrees per second add up before the sign is applied, so a swipe speeds
        // the spin up but never reverses it at the default settings. With those defaults, a base
        // draw of 0.5, n = 0.5 and a swipe of length 2 this gives 45 + 90 + 50 = 185.
        const float spin = fall.rotationSpeed * fall.rotationSpeedNormalized + n * fall.rotationSpeedFromPhysicsSpeed +
                           glm::length(fall.inputSpeed) * fall.inputRotationMultiplier;
        body.SetAngularVelocity(spin * fall.rotationDir);
        // Decays after the spin has used it, so a new swipe counts in full for its first update.
        // The length shrinks by 10 per second: a swipe at kMaxInputSpeed is gone after about one
        // second.
        fall.inputSpeed = MoveTowardsZero(fall.inputSpeed, 10 * engine::Clock::deltaTime());
        const GravityAndDrag settings = ForMode(fall, input.inputDir);
        body.gravityScale = settings.gravityScale;
        body.linearDrag = settings.drag;
      });
}

template void engine::ComponentRegistry::Register<CharacterFallingInHole>();
template void SystemRegistry::Register<CharacterFallingInHole::ReactiveSys>(std::string_view);
template void SystemRegistry::Register<CharacterFallingInHole::PhysicsSys>(std::string_view);

}  // namespace kestrune
