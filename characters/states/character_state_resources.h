#pragma once

#include <string>
#include <vector>

#include "characters/entity/character_resources.h"

namespace kestrune {

class Character;

// What the character states share when they pick animations: the scene's resources, a random
// variant of a kind and the base name of a kind (all variants of a list share one).
struct CharacterStateResources {
  // The resources of the scene's CharacterManager; throws when the scene has none.
  static const CharacterResources& Get();
  // A random member, or none for an empty list. A reference into the list, so a pick copies no
  // asset path (state entries run in the frame, which allocates nothing once warm).
  static const SpriteAnimationRef& Random(const std::vector<SpriteAnimationRef>& list);
  // The base name of a random member, or of the animation: its own string, not a copy (empty
  // for an empty list or none).
  static const std::string& BaseName(const std::vector<SpriteAnimationRef>& list);
  static const std::string& BaseName(const SpriteAnimationRef& animation);
  // The Character on a state's object; throws naming the state when there is none.
  static Character& RequireCharacter(const engine::GameObject& object, const char* state);
};

}  // namespace kestrune
