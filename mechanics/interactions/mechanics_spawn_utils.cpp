#include "mechanics/interactions/mechanics_spawn_utils.h"

namespace kestrune {

// Nothing to set up yet: the components these initialisers write (CharacterFallingInHole,
// NewClap, the dive and swim states) come with their mechanics.

void CharacterFallingInHoleSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}

void CharacterClapSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}

void CharacterDiveSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}

void CharacterSwimSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}

}  // namespace kestrune
