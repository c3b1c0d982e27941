/*
 * Gives the character states their shared animations and required components. Get finds the
 * resources through the scene's first CharacterManager, and the other helpers pick a random
 * animation or read its base name.
 */
#include "characters/character_state_resources.h"

#include <stdexcept>

#include "characters/character.h"
#include "characters/character_manager.h"
#include "framework/collections/random_list_extensions.h"
#include "geometry/components/require.h"

namespace kestrune {

// The reference points into the manager, so it must not outlive it.
const CharacterResources& CharacterStateResources::Get() {
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) throw std::runtime_error("The character states need a CharacterManager in the scene");
  return manager->resources;
}

SpriteAnimationRef CharacterStateResources::Random(const std::vector<SpriteAnimationRef>& list) {
  return RandomListExtensions::GetRandomItem(list);
}

// Picks anew on each call, so two calls on one list can give different names.
std::string CharacterStateResources::BaseName(const std::vector<SpriteAnimationRef>& list) {
  return BaseName(Random(list));
}

// An unset animation gives an empty name.
std::string CharacterStateResources::BaseName(const SpriteAnimationRef& animation) {
  return animation ? animation->baseName() : std::string();
}

Character& CharacterStateResources::RequireCharacter(const engine::GameObject& object, const char* state) {
  return RequireComponent<Character>(object, state);
}

}  // namespace kestrune
