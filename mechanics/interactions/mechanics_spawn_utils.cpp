#include "mechanics/interactions/mechanics_spawn_utils.h"

#include <fmt/format.h>

#include <vector>

#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/physics/rigidbody_2d.h"
#include "input/grabbing/grabbable.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/swim_reactions.h"
#include "presentation/camera/camera_group.h"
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


// In order: the reset positions, the swim state and its colliders, the grab and kinematic flags.
// (Singing a tone at spawn comes with the singers' sequence state.)
void CharacterSwimSpawnUtils::Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj) {
  if (settingsObj.GetComponent<CharacterSpawnSetting_Reset>()) {
    std::vector<glm::vec2> spawnPositions, resetPositions;
    for (engine::GameObject* object : objects) spawnPositions.emplace_back(object->transform().position());
    resetPositions = spawnPositions;
    const CameraGroup* cameraGroup = FirstInstance<CameraGroup>::Object();
    CharacterSpawnUtils::GetResetPositions(settingsObj, cameraGroup ? cameraGroup->viewport.get() : nullptr, 0,
                                           spawnPositions, resetPositions);
    for (int i = 0; i < objects.Count(); ++i) {
      if (auto* body = objects[i]->GetComponent<engine::Rigidbody2D>())
        body->SetPosition(resetPositions[static_cast<std::size_t>(i)]);
      else
        objects[i]->transform().SetPosition({resetPositions[i].x, resetPositions[i].y, 0});
    }
  }
  if (const auto* setting = settingsObj.GetComponent<SwimCharacterSpawnSettings_State>()) {
    for (engine::GameObject* object : objects) {
      auto* state = object->GetComponent<SwimCharacterState>();
      if (!state) {
        engine::Log::Error(fmt::format("'{}' was spawned as a swimmer but has no SwimCharacterState", object->name()));
        continue;
      }
      state->targetState = setting->state;
      if (const auto* colliders = object->GetComponent<SwimCharacterColliderReferences>())
        SwimCharacterPhysicsUtils::SetColliderActiveState(
            *colliders, SwimCharacterPhysicsUtils::CollidersActiveIn(state->currentState));
    }
  }
  if (const auto* setting = settingsObj.GetComponent<SwimCharacterSpawnSettings_Interaction>()) {
    for (engine::GameObject* object : objects) {
      if (auto* grab = object->GetComponent<Grabbable>()) grab->grabEnabled = setting->grabbable;
      if (auto* body = object->GetComponent<engine::Rigidbody2D>())
        body->SetBodyType(setting->isKinematic ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic);
    }
  }
}

}  // namespace kestrune
