#pragma once

#include "engine/core/objects/game_object.h"
#include "framework/collections/fast_list.h"

namespace kestrune {

// The initialisers of the mechanics' character kinds, which a spawn calls with the objects it
// has just made and the settings object. The characters they set up (falling into holes,
// clapping, diving, swimming) come with the mechanics themselves; until then each leaves the
// new objects as their pool made them.

struct CharacterFallingInHoleSpawnUtils {
  static void Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj);
};

struct CharacterClapSpawnUtils {
  static void Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj);
};

struct CharacterDiveSpawnUtils {
  static void Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj);
};

struct CharacterSwimSpawnUtils {
  static void Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj);
};

}  // namespace kestrune
