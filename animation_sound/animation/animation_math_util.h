#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

// Conversions between the view (screen) and the game plane, which is the ground seen at an
// angle: view y = game-plane y * yScaleFactor. Pixel offsets and sprite angles are authored in
// the view; objects move in the game plane. Angles in degrees, counter-clockwise from +x.
struct AnimationMathUtil {
  static constexpr float yScaleFactor = 0.70710677f;

  static glm::vec2 ViewToGamePlaneVector(glm::vec2 v) { return {v.x, v.y / yScaleFactor}; }
  static glm::vec2 GamePlaneToViewVector(glm::vec2 v) { return {v.x, v.y * yScaleFactor}; }
  // A view offset turned by lookDirAngle on the game plane, back in the view.
  static glm::vec2 GetRotatedPixelOffset(glm::vec2 offset, float lookDirAngle);
  // The game-plane angle of a world (view) direction, in [-180, 180].
  static float GetLookDirAngle(glm::vec2 worldDirection);
  static float GetLookDirAngle(glm::vec2 worldViewPoint, glm::vec2 worldTargetPos) {
    return GetLookDirAngle(worldTargetPos - worldViewPoint);
  }
};

}  // namespace kestrune
