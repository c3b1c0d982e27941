#include "characters/states/character_pointing_state.h"

#include <cmath>

#include "engine/core/component_registration.h"
#include "engine/loop/clock.h"
#include "geometry/math/float_math.h"

namespace kestrune {

namespace {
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

bool CharacterPointingStateUtils::SharesPointingDirection(const CharacterPointingState& state,
                                                          std::optional<glm::vec2> otherDirection) {
  std::optional<glm::vec2> own;
  if (state.pointAtMode == CharacterPointAtMode::Direction) own = state.pointAtDirection;
  if (!own || !otherDirection) return !own && !otherDirection;
  return std::abs(WrappedDeltaAngle(AngleOf(*own), AngleOf(*otherDirection))) < 1.0f;
}

template void engine::ComponentRegistry::Register<CharacterPointingState>();

}  // namespace kestrune
