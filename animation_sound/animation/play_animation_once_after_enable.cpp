/*
 * Starts sprite animations on a SpriteAnimationPlayer when a component is enabled or started.
 * PlayAnimationOnceAfterEnable does it in two steps that share its requested flag: the reactive
 * system sets the flag, and UpdateSys plays on its next run. The other two components act at once,
 * in Start and OnEnable.
 */
#include "animation_sound/animation/play_animation_once_after_enable.h"

#include <fmt/format.h>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/collections/random_list_extensions.h"
#include "framework/system/system_registration.h"

namespace kestrune {

using Utils = SpriteAnimationPlayerUtils;

void PlayAnimationOnceAfterEnable::DescribeFields(engine::FieldSet<PlayAnimationOnceAfterEnable>& f) {
  f.Add("animations", &PlayAnimationOnceAfterEnable::animations);
}

void PlayAnimationOnceAfterEnable::UpdateSys::OnUpdate() {
  ForEach<PlayAnimationOnceAfterEnable, SpriteAnimationPlayer>(
      [](PlayAnimationOnceAfterEnable& c, SpriteAnimationPlayer& player) {
        if (!c.requested) return;
        // Cleared so that one enable gives one play rather than a restart on every update; several
        // enables before this runs also give just one.
        c.requested = false;
        Utils::ClearAndPlay(player, RandomListExtensions::GetRandomItem(c.animations), {});
      });
}

void PlayRandomSpriteAnimation::DescribeFields(engine::FieldSet<PlayRandomSpriteAnimation>& f) {
  f.Add("randomAnimations", &PlayRandomSpriteAnimation::randomAnimations);
}

void PlayRandomSpriteAnimation::Start() {
  SpriteAnimationPlayer* player = GetComponent<SpriteAnimationPlayer>();
  if (!player)
    throw std::runtime_error(fmt::format(
        "PlayRandomSpriteAnimation on '{}': the object has no SpriteAnimationPlayer", gameObject().name()));
  Utils::ClearAndPlay(*player, RandomListExtensions::GetRandomItem(randomAnimations), {});
}

void Test_AnimationPlayer::DescribeFields(engine::FieldSet<Test_AnimationPlayer>& f) {
  f.Add("animations", &Test_AnimationPlayer::animations)
      .Add("animationPlayer", &Test_AnimationPlayer::animationPlayer);
}

void Test_AnimationPlayer::OnEnable() {
  SpriteAnimationPlayer& player = animationPlayer.ref();
  // Without this a second enable would add the whole list behind what is still queued from the
  // first.
  Utils::ClearQueue(player);
  Utils::PlayInternal(player, {}, AnimationPlayDirection::Forward, 0, {});
  for (const auto& animation : animations)
    Utils::AddToQueue(player, animation, AnimationPlayDirection::Forward, 0, {});
}

// These explicit instantiations emit the code of Register for each type but register nothing by
// themselves; the two nested systems are separate types and need a line each.
template void engine::ComponentRegistry::Register<PlayAnimationOnceAfterEnable>();
template void engine::ComponentRegistry::Register<PlayRandomSpriteAnimation>();
template void engine::ComponentRegistry::Register<Test_AnimationPlayer>();
template void SystemRegistry::Register<PlayAnimationOnceAfterEnable::UpdateSys>(std::string_view);
template void SystemRegistry::Register<PlayAnimationOnceAfterEnable::ReactiveEnableSystem>(std::string_view);

}  // namespace kestrune
