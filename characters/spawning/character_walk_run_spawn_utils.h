#pragma once

#include "engine/core/objects/game_object.h"
#include "framework/collections/fast_list.h"

namespace kestrune {

// The initialiser of walking/running characters that a spawn has just made: it applies the
// optional walk/run spawn settings found on the settings object to the whole batch.
struct CharacterWalkRunSpawnUtils {
  static void Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj);
};

}  // namespace kestrune
