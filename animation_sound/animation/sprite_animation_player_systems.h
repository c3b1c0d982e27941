#pragma once

#include "animation_sound/animation/sprite_animation_player.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/frame_tick_system.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The systems of the player, in frame order. Each visits every enabled player (calling its own
// per-player body directly, not through the virtual call); one whose callback or handler throws
// is logged and the walk goes on with the next player, so a failing player never costs another
// its step.

// Copies the tick length into SpriteAnimationTickTime (frame order 20).
class FrameTickSystemAnimationSystemSettings_PreUpdate : public SimpleSystem<FrameTickManager> {
 public:
  void OnUpdateInstance(FrameTickManager& manager) override;
};

// Decides whether the player steps on this tick, moves its object and advances the frame (74).
class SpriteAnimationPlayer_PrepareAndStepSystem : public FrameTickSystem<SpriteAnimationPlayer> {
 public:
  void OnUpdate() override;
  void OnUpdateInstance(SpriteAnimationPlayer& player) override;
};

// Finish detection, frame events, finish callback and the next queue item, while the player's
// tick is active (75).
class SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem : public SimpleSystem<SpriteAnimationPlayer> {
 public:
  void OnUpdate() override;
  void OnUpdateInstance(SpriteAnimationPlayer& player) override;
};

// Replays or clears a finished animation when nothing else was requested (79).
class SpriteAnimationPlayer_ApplyEndModeSystem : public FrameTickSystem<SpriteAnimationPlayer> {
 public:
  void OnUpdate() override;
  void OnUpdateInstance(SpriteAnimationPlayer& player) override;
};

// Applies pending requests and ends the player's tick (80).
class SpriteAnimationPlayer_PlayAnimationsSystem : public FrameTickSystem<SpriteAnimationPlayer> {
 public:
  void OnUpdate() override;
  void OnUpdateInstance(SpriteAnimationPlayer& player) override;
};

// Frame sounds of players whose frame changed (376).
class SpriteAnimationPlayer_PlayAudioSystem : public SimpleSystem<SpriteAnimationPlayer> {
 public:
  void OnUpdate() override;
  void OnUpdateInstance(SpriteAnimationPlayer& player) override;
};

// Sprites of players whose frame changed (377).
class SpriteAnimationPlayer_UpdateSpritesSystem : public SimpleSystem<SpriteAnimationPlayer> {
 public:
  void OnUpdate() override;
  void OnUpdateInstance(SpriteAnimationPlayer& player) override;
};

// Per-frame target following (378).
class SpriteAnimationPlayer_MoveLateUpdateSystem : public SimpleSystem<SpriteAnimationPlayer> {
 public:
  void OnUpdate() override;
  void OnUpdateInstance(SpriteAnimationPlayer& player) override;
};

// First enable: looks up the siblings, the camera root and the object to move. Every enable:
// shows the current frame.
class SpriteAnimationPlayer_EnableReactiveSystem : public ReactiveEnableSystem<SpriteAnimationPlayer> {
 public:
  void OnEnable(SpriteAnimationPlayer& player) override;
};

// Ends the tick, clears the renderers and forgets the last frame shown and heard.
class SpriteAnimationPlayer_DisableReactiveSystem : public ReactiveDisableSystem<SpriteAnimationPlayer> {
 public:
  void OnDisable(SpriteAnimationPlayer& player) override;
};

}  // namespace kestrune
