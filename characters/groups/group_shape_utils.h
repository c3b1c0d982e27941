#pragma once

namespace kestrune {

class Character;

struct GroupShapeUtils {
  // Whether the character steers to a position or velocity of its own; group shape forces leave
  // such characters alone, so one walking to a target is not pulled back into its group's shape.
  static bool IsShapePhysicsBlocked(const Character& character);
};

}  // namespace kestrune
