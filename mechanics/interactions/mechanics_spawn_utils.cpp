#include "mechanics/interactions/mechanics_spawn_utils.h"

#include <fmt/format.h>

#include "characters/spawning/spawn_components.h"
#include "engine/platform/log.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"

namespace kestrune {

// The falling mode of the settings, with the matching start direction: Slowdown characters
// start dropped, Release ones held. A character made without the falling components is an
// authoring fault of its template: logged, and the others are still set up.
void CharacterFallingInHoleSpawnUtils::Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj) {
  const auto* setting = settingsObj.GetComponent<CharacterSpawnSetting_Falling_Mode>();
  if (!setting) return;
  for (engine::GameObject* object : objects) {
    if (!object) continue;
    auto* fall = object->GetComponent<CharacterFallingInHole>();
    if (!fall) {
      engine::Log::Error(fmt::format("'{}' was spawned as a character falling in a hole but has no CharacterFallingInHole",
                                     object->name()));
      continue;
    }
    fall->mode = setting->mode;
    if (auto* input = object->GetComponent<CharacterFallingInHoleInputSwitch>())
      input->inputDir = setting->mode == CharacterFallingInHoleMode::Slowdown ? CharacterFallingInHoleInputDir::Down
                                                                              : CharacterFallingInHoleInputDir::Up;
  }
}

// Nothing to set up yet: the components these initialisers write (NewClap, the swim states) come
// with their mechanics.

void CharacterClapSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}


void CharacterSwimSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}

}  // namespace kestrune
