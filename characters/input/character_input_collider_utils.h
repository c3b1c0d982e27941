#pragma once

#include "input/intents/character_input_collider_settings.h"

namespace kestrune::engine {
class BoxCollider2D;
}

namespace kestrune {

// Copies a character input box between its settings and an engine box collider.
struct CharacterInputColliderUtils {
  static void ApplyToCollider(const CharacterInputColliderSettings& settings, engine::BoxCollider2D& collider);
  static void ReadFromCollider(CharacterInputColliderSettings& settings, const engine::BoxCollider2D& collider);
};

}  // namespace kestrune
