#include "mechanics/interactions/mechanics_spawn_utils.h"

#include <fmt/format.h>

#include "characters/spawning/spawn_components.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "mechanics/interactions/clapping/new_clap.h"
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

// With the start setting, each clapper takes its height, count and end mode, and starts in
// step with none: clapping from a random frame of its clap loop (entered without its sounds
// and events), or ready when it has no claps to do.
void CharacterClapSpawnUtils::Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj) {
  const auto* setting = settingsObj.GetComponent<CharacterSpawnSetting_StartClapping>();
  if (!setting) return;
  for (engine::GameObject* object : objects) {
    auto* clap = object ? object->GetComponent<NewClap>() : nullptr;
    auto* player = object ? object->GetComponent<SpriteAnimationPlayer>() : nullptr;
    if (!clap || !player || !clap->clapResources) {
      if (object)
        engine::Log::Error(fmt::format("'{}' was spawned as a clapper but has no NewClap with clapResources and player",
                                       object->name()));
      continue;
    }
    const auto p = static_cast<std::size_t>(setting->clapPosition);
    clap->requestedClapPosition = clap->currentClapPosition = setting->clapPosition;
    clap->clapEndMode = setting->endMode;
    clap->clapCount = setting->clapCount;
    const NewClapResources& res = *clap->clapResources;
    if (setting->clapCount != 0) {
      clap->currentState = clap->newState = NewClap::State::Clapping;
      const SpriteAnimationRef& loop = res.clapToClapAnims[p];
      const int frames = loop ? static_cast<int>(loop->frames.size()) : 0;
      SpriteAnimationPlayerUtils::ClearAndPlayWithoutAudioAndEvents(*player, loop,
                                                                    frames > 0 ? engine::Random::Range(0, frames) : 0);
    } else {
      clap->currentState = clap->newState = NewClap::State::Ready;
      SpriteAnimationPlayerUtils::ClearAndPlay(*player, res.readyAnims[p]);
    }
  }
}

void CharacterDiveSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}

void CharacterSwimSpawnUtils::Init(FastList<engine::GameObject*>&, engine::GameObject&) {}

}  // namespace kestrune
