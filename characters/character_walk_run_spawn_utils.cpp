/*
 * Defines Init with an empty body, so calling it changes nothing.
 */
#include "characters/character_walk_run_spawn_utils.h"

namespace kestrune {

void CharacterWalkRunSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}

}  // namespace kestrune
