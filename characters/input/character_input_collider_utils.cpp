/*
 * Copies the offset and size of a box, and nothing else, in either direction; inheritRotation
 * takes no part, since it concerns how the input object is placed and not the shape of its box.
 */
#include "characters/input/character_input_collider_utils.h"

#include "engine/physics/box_collider_2d.h"

namespace kestrune {

void CharacterInputColliderUtils::ApplyToCollider(const CharacterInputColliderSettings& settings,
                                                  engine::BoxCollider2D& collider) {
  collider.offset = settings.offset;
  collider.size = settings.size;
}

void CharacterInputColliderUtils::ReadFromCollider(CharacterInputColliderSettings& settings,
                                                   const engine::BoxCollider2D& collider) {
  settings.offset = collider.offset.get();
  settings.size = collider.size.get();
}

}  // namespace kestrune
