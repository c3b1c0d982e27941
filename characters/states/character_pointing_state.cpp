/*
 * Stores what a character should point at and compares pointing directions as angles in degrees.
 * The setters write the target or direction first and then go through SendPointAtMode, which
 * stamps a change of mode with the game time. The queries turn vectors into angles and accept a
 * difference below 1 degree, so the length of a direction plays no part.
 */
#include "characters/states/character_pointing_state.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "geometry/math/float_math.h"

namespace kestrune {

namespace {
// Degrees in -180..180: (0, 1) gives 90 and (0, -1) gives -90. A zero vector gives 0, so it
// compares like a direction along +x.
float AngleOf(glm::vec2 v) { return std::atan2(v.y, v.x) * (180.0f / 3.14159265358979f); }
}  // namespace

void CharacterPointingState::InitFromPoolBeforeEnable() {
  pointAtMode = CharacterPointAtMode::NotPointing;
  pointAtTarget = nullptr;
  pointAtDirection = glm::vec2(0.0f);
  pointAtTargetOffset = glm::vec2(0.0f);
  pointModeChangedTime = engine::Clock::time();
  pointAngleRandomization = 0;
}

void CharacterPointingStateUtils::SendPointAtMode(CharacterPointingState& state, CharacterPointAtMode mode) {
  // Asking for the mode already set keeps the old stamp, so a request repeated every frame doesn't
  // restart the time since the change.
  if (state.pointAtMode == mode) return;
  state.pointAtMode = mode;
  state.pointModeChangedTime = engine::Clock::time();
}

void CharacterPointingStateUtils::SetPointAtTarget(CharacterPointingState& state, engine::GameObject* target) {
  if (state.pointAtMode == CharacterPointAtMode::Target && state.pointAtTarget.get() == target) return;
  state.pointAtTarget = target;
  // Going from one target to another leaves the mode at Target and so keeps the earlier time
  // stamp.
  SendPointAtMode(state, target ? CharacterPointAtMode::Target : CharacterPointAtMode::NotPointing);
}

void CharacterPointingStateUtils::SetPointAtDirection(CharacterPointingState& state, glm::vec2 direction) {
  state.pointAtDirection = direction;
  SendPointAtMode(state, CharacterPointAtMode::Direction);
}

void CharacterPointingStateUtils::SetPointAtDirection(CharacterPointingState& state, float angle) {
  const float radians = angle * (3.14159265358979f / 180.0f);
  SetPointAtDirection(state, glm::vec2(std::cos(radians), std::sin(radians)));
}

void CharacterPointingStateUtils::SetPointAtNothing(CharacterPointingState& state) {
  SendPointAtMode(state, CharacterPointAtMode::NotPointing);
}

bool CharacterPointingStateUtils::IsPointingAtAngle(const CharacterPointingState& state, float angle) {
  return std::abs(WrappedDeltaAngle(angle, AngleOf(state.pointAtDirection))) < 1.0f;
}

bool CharacterPointingStateUtils::IsPointingAtDir(const CharacterPointingState& state, glm::vec2 direction) {
  return IsPointingAtAngle(state, AngleOf(direction));
}

bool CharacterPointingStateUtils::SharesPointingDirection(const CharacterPointingState& state,
                                                          std::optional<glm::vec2> otherDirection) {
  std::optional<glm::vec2> own;
  if (state.pointAtMode == CharacterPointAtMode::Direction) own = state.pointAtDirection;
  // Past this line both directions are present and can be dereferenced. A state in Target mode has
  // no own direction here, so it matches an empty otherDirection.
  if (!own || !otherDirection) return !own && !otherDirection;
  return std::abs(WrappedDeltaAngle(AngleOf(*own), AngleOf(*otherDirection))) < 1.0f;
}

template void engine::ComponentRegistry::Register<CharacterPointingState>();

}  // namespace kestrune
