#pragma once

#include <cstdint>

namespace kestrune {

namespace engine {
class GameObject;
}

// How value nodes read and write the number of an object, whichever value component it carries.
struct FloatIntValueUtils {
  // The object's FloatValue, else its IntValue as a float, else 0.
  static float GetValue(const engine::GameObject& object);
  // Writes the FloatValue when there is one, and the IntValue when there is one (truncated toward
  // zero, saturating at the int limits, NaN giving 0); an object with neither is left alone.
  static void SetValue(engine::GameObject& object, float value);
  // Truncation toward zero that saturates at the int limits; NaN gives 0.
  static std::int32_t ToIntTruncated(double value);
  // The nearest integer, halves to even, saturating at the int limits; NaN gives 0.
  static std::int32_t ToIntRounded(double value);
};

}  // namespace kestrune
