#include "framework/instantiation/destroy_when_animation_finished.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/instantiation/sprite_animation_player_state.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {
// The player is found by its interface, so the framework needs no animation type; objects with
// this component are few, so the scan is cheap.
const ISpriteAnimationPlayerState* FindPlayer(const engine::GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i)
    if (auto* player = dynamic_cast<const ISpriteAnimationPlayerState*>(&object.componentAt(i)))
      return player;
  return nullptr;
}
}  // namespace

void DestroyWhenAnimationFinishedSystem::OnUpdateInstance(DestroyWhenAnimationFinished& component) {
  engine::GameObject& object = component.gameObject();
  const ISpriteAnimationPlayerState* player = FindPlayer(object);
  if (!player)
    throw std::runtime_error(fmt::format(
        "DestroyWhenAnimationFinished on '{}': the object has no sprite animation player", object.name()));
  if (player->IsFinishedOrNotPlaying()) InstantiatorUtils::Destroy(object);
}

template void engine::ComponentRegistry::Register<DestroyWhenAnimationFinished>();
template void SystemRegistry::Register<DestroyWhenAnimationFinishedSystem>(std::string_view);

}  // namespace kestrune
