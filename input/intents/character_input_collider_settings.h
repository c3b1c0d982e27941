#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

// The box of a character's input collider; shared by reference between the characters that use
// it (the character manager's default, or a state's own).
struct CharacterInputColliderSettings {
  glm::vec2 offset{0.0f};  // in the input object's local space
  glm::vec2 size{0.0f};
  bool inheritRotation = false;  // take the animation's angle instead of a reference object's
};

}  // namespace kestrune
