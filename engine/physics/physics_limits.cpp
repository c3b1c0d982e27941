/*
 * Brings single numbers, vectors and angles into a range before they reach Box2D. A value already
 * in range is returned unchanged; the others go through Warn, which reports once per guard, and
 * are then replaced.
 */
#include "engine/physics/physics_limits.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/objects/component.h"
#include "engine/core/objects/component_type.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

float ValueGuard::operator()(float value, NumberRange range, const Component& owner, const char* field) {
  if (value >= range.min && value <= range.max) return value;  // false for NaN
  Warn(value, range, owner, field);
  // NaN becomes 0 moved into the range, so a range starting at 1 would give 1.
  if (std::isnan(value)) return std::fmax(static_cast<float>(range.min), std::fmin(static_cast<float>(range.max), 0.0f));
  return value < range.min ? static_cast<float>(range.min) : static_cast<float>(range.max);
}

glm::vec2 ValueGuard::operator()(glm::vec2 value, NumberRange range, const Component& owner, const char* field) {
  // Braces evaluate left to right, so if both parts are out of range the warning shows x.
  return {(*this)(value.x, range, owner, field), (*this)(value.y, range, owner, field)};
}

float ValueGuard::Angle(float degrees, const Component& owner, const char* field) {
  if (!std::isfinite(degrees)) {
    Warn(degrees, PhysicsLimits::kAngle, owner, field);
    return 0;
  }
  if (degrees >= PhysicsLimits::kAngle.min && degrees <= PhysicsLimits::kAngle.max) return degrees;
  Warn(degrees, PhysicsLimits::kAngle, owner, field);
  // The remainder keeps the sign and the orientation: 1000090 becomes 10, and -1000090 becomes
  // -10.
  return std::fmod(degrees, 360.0f);
}

void ValueGuard::Warn(float value, NumberRange range, const Component& owner, const char* field) {
  if (warned_) return;
  warned_ = true;
  Log::Warning(fmt::format("{} ({}): {} {} is out of range [{}, {}]; physics uses the nearest value in it", owner.type().name,
                           owner.name(), field, value, static_cast<float>(range.min), static_cast<float>(range.max)));
}

}  // namespace kestrune::engine
