/*
 * Finds the scene's animation lists and draws random variants from them for the character states.
 * An empty list gives an empty result, while a missing CharacterManager or Character throws.
 */
#include "characters/states/character_state_resources.h"

#include <cstddef>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "engine/platform/random.h"
#include "geometry/components/require.h"

namespace kestrune {

const CharacterResources& CharacterStateResources::Get() {
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) throw std::runtime_error("The character states need a CharacterManager in the scene");
  return manager->resources;
}

const SpriteAnimationRef& CharacterStateResources::Random(const std::vector<SpriteAnimationRef>& list) {
  // Static because the caller gets a reference, which must outlive this call.
  static const SpriteAnimationRef none;
  if (list.empty()) return none;
  // The upper bound is left out of the range: a list of three gives index 0, 1 or 2.
  return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

const std::string& CharacterStateResources::BaseName(const std::vector<SpriteAnimationRef>& list) {
  return BaseName(Random(list));
}

const std::string& CharacterStateResources::BaseName(const SpriteAnimationRef& animation) {
  static const std::string none;
  return animation ? animation->baseName() : none;
}

Character& CharacterStateResources::RequireCharacter(const engine::GameObject& object, const char* state) {
  return RequireComponent<Character>(object, state);
}

}  // namespace kestrune
