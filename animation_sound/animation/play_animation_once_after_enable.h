#pragma once

#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Plays one random animation of its list each time it is enabled (the sibling player's queue
// is cleared first).
class PlayAnimationOnceAfterEnable : public AutoSystemData<PlayAnimationOnceAfterEnable> {
  KESTRUNE_COMPONENT(PlayAnimationOnceAfterEnable, AutoSystemData<PlayAnimationOnceAfterEnable>)

 public:
  static void DescribeFields(engine::FieldSet<PlayAnimationOnceAfterEnable>& f);

  bool requested = false;
  std::vector<SpriteAnimationRef> animations;

  // Plays the requested animations (frame order 220).
  struct UpdateSys : UpdateSystem {
    void OnUpdate() override;
  };
  struct ReactiveEnableSystem : kestrune::ReactiveEnableSystem<PlayAnimationOnceAfterEnable> {
    void OnEnable(PlayAnimationOnceAfterEnable& component) override { component.requested = true; }
  };
};

// Plays one random animation of its list when it starts.
class PlayRandomSpriteAnimation : public engine::Component {
  KESTRUNE_COMPONENT(PlayRandomSpriteAnimation, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<PlayRandomSpriteAnimation>& f);

  std::vector<SpriteAnimationRef> randomAnimations;
  void Start() override;
};

// Queues every animation of its list on the player each time it is enabled, so that a player
// with a looping queue shows them all in turn.
class Test_AnimationPlayer : public engine::Component {
  KESTRUNE_COMPONENT(Test_AnimationPlayer, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<Test_AnimationPlayer>& f);

  std::vector<SpriteAnimationRef> animations;
  engine::Handle<SpriteAnimationPlayer> animationPlayer;
  void OnEnable() override;
};

}  // namespace kestrune
