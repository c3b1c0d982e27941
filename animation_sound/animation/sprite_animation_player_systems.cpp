#include "animation_sound/animation/sprite_animation_player_systems.h"

#include <fmt/format.h>

#include "animation_sound/animation/indexed_handle.h"
#include "animation_sound/animation/sprite_animation_audio.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_player_movement_utils.h"
#include "animation_sound/animation/sprite_animation_player_siblings.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_quick_refresh.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "animation_sound/animation/sprite_animation_rendering_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/transform.h"
#include "engine/render/camera.h"
#include "framework/logging/debug_extension.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {
using Utils = SpriteAnimationPlayerUtils;
using Move = SpriteAnimationPlayerMovementUtils;
using Rendering = SpriteAnimationRenderingUtils;
using Mode = SpriteAnimationMovementMode;

// SimpleSystem's walk, calling `visit` for every listed player. A callback may end the walk's
// deferral and change the list, so `visit` returns true when it called out (anything that may
// run a callback or handler), and the list is read afresh then; the inlined usual case calls
// nothing and keeps the list in registers. A player with nothing to do costs one test.
template <class F>
[[gnu::always_inline]] inline void WalkPlayersWith(F&& visit) {
  auto& registry = AllInstances<SpriteAnimationPlayer>::list();
  WalkScope<SpriteAnimationPlayer*> walk(registry);
  SpriteAnimationPlayer* const* players = registry.objects.begin();
  int count = registry.objects.Count();
  for (int i = 0; i < count; ++i) {
    if (visit(*players[i])) [[unlikely]] {
      players = registry.objects.begin();
      count = registry.objects.Count();
    }
  }
}

// FrameTickSystem's gate: frame ticks only.
bool IsTick() {
  const FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
  return manager && manager->isTick;
}

[[gnu::noinline, gnu::cold]] void LogCaught(const SystemBase& system, const SpriteAnimationPlayer& player,
                                           const std::exception& e) {
  engine::Log::Caught(fmt::format("{} ({})", system.name(), player.gameObject().name()), e.what());
}

// Runs one player's part of a walk. What a callback or handler throws is logged with the system
// and the object, and the walk goes on with the next player. Out of line: the walks inline only
// the usual case and call this for the rest.
template <class F>
[[gnu::noinline]] void ForPlayer(const SystemBase& system, SpriteAnimationPlayer& player, F&& body) {
  // A player disabled earlier in this walk (by another's callback) stays listed until the walk
  // ends; it no longer takes part.
  if (!player.isActiveAndEnabled()) return;
  try {
    body();
  } catch (const std::exception& e) {
    LogCaught(system, player, e);
  }
}

engine::GameObject& Root(engine::GameObject& object) {
  engine::GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return *root;
}

// The first camera, standing for the main camera; null when there is none.
engine::GameObject* MainCameraRoot() {
  const auto& cameras = engine::Camera::allCameras();
  return cameras.empty() ? nullptr : &Root(cameras.front()->gameObject());
}

// Whether the player steps on this tick (also sets isTickActive and the countdown).
[[gnu::always_inline]] inline bool DecideStep(SpriteAnimationPlayer& p) {
  const SpriteAnimation* anim = p.currentAnim.get();
  if (!p.isPlaying) return p.isTickActive;
  if (!anim) return p.isTickActive = true;
  if (anim->synchronizedSkipFrames) {
    // Looked up here, the only place that needs it; a callback earlier in the walk may have
    // disabled the manager, and then the count starts from 0.
    const FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
    const int length = anim->skipFrames + 1;  // skipFrames is never negative
    int phase = (manager ? manager->tickCount : 0) % length;
    if (phase < 0) phase += length;
    return p.isTickActive = phase == 0;
  }
  if (p.skipFramesLeft != 0) {
    p.isTickActive = false;
    --p.skipFramesLeft;
    return false;
  }
  p.skipFramesLeft = anim->skipFrames;
  return p.isTickActive = true;
}

void MoveOnStep(SpriteAnimationPlayer& p) {
  SpriteAnimationMovement* movement = p.movement();
  if (!movement || !p.direction()) return;
  if (movement->objectToMove) {
    switch (movement->movementMode) {
      case Mode::JumpToTargetOnMove:
        Move::MoveDirectlyToTarget(p);
        break;
      case Mode::SlideToTarget:
        Move::SlideToTarget(p);
        break;
      case Mode::MoveByOffsets:
        Move::MoveByCurrentFrameOffsets(p, true);
        break;
      case Mode::MoveByOffsetsWithFreeRotation:
        Move::MoveByCurrentFrameOffsets(p, false);
        break;
      case Mode::Disabled:
      case Mode::JumpToTargetOnUpdate:
        break;
    }
    Utils::UpdateAnimationVelocity(*movement);
  }
  p.SendAfterObjectMoveEvent();
}

// MoveOnStep, logging what its callbacks throw; false then.
[[gnu::noinline]] bool MoveOnStepLogged(const SystemBase& system, SpriteAnimationPlayer& p) {
  try {
    MoveOnStep(p);
    return true;
  } catch (const std::exception& e) {
    LogCaught(system, p, e);
    return false;
  }
}

// A player that shows nothing keeps counting its frame id on every tick; it stops at the int
// limits instead of overflowing.
void AdvanceFrameId(SpriteAnimationPlayer& p) {
  int next = 0;
  if (!__builtin_add_overflow(p.currentFrameId, static_cast<int>(p.playDirection), &next)) p.currentFrameId = next;
}

// One player's step, inlined into the walk: only the move, which runs callbacks, is a call (and
// only for a player with a movement sibling). When the move throws the frame does not advance.
// True when the move was called.
[[gnu::always_inline]] inline bool Step(const SystemBase& system, SpriteAnimationPlayer& p) {
  if (!p.isActiveAndEnabled()) return false;
  p.frameChanged = false;
  if (!DecideStep(p)) return false;
  const bool moves = EverSet(p.movementComponent);
  if (moves && !MoveOnStepLogged(system, p)) return true;
  AdvanceFrameId(p);
  Utils::UpdateCurrentFrame(p);
  return moves;
}

// Whether the finish walk has anything to do for a player in its tick: a finish to note or
// forget, or frame events to send.
[[gnu::always_inline]] inline bool HasFinishWork(const SpriteAnimationPlayer& p) {
  return p.finishedAnimation || Utils::IsFinishedOrNotPlaying(p) ||
         (p.currentFrame && !p.currentFrame->events.empty());
}

// The finish of most looping walks, done in the walk: an animation that has just ended with no
// callback to run, no events to send and an empty queue is noted as finished, and the empty
// queue's place is forgotten, as the full finish does. False (nothing done) for anything else.
// A player that logs its plays (`debug`) takes the full path here and in the next two walks.
[[gnu::always_inline]] inline bool QuickFinish(SpriteAnimationPlayer& p) {
  if (!p.currentAnim || p.finishedAnimation || p.onFinishCurrentAnim || !p.animQueue.empty() || p.debug ||
      !p.isActiveAndEnabled() || !Utils::IsFinishedOrNotPlaying(p) ||
      (p.currentFrame && !p.currentFrame->events.empty()))
    return false;
  p.finishedAnimation = p.currentAnim;
  p.currentQueueItemId = -1;
  return true;
}

// Whether the pending request replays the current animation from its first frame with nothing
// to call: the request the end mode Loop makes. Applying it is then a restart of the same clip
// (QuickReplay). An animation whose first frame has events, or a player that logs its plays,
// takes the full path.
[[gnu::always_inline]] inline bool IsPlainReplay(const SpriteAnimationPlayer& p) {
  const SpriteAnimation* anim = p.currentAnim.get();
  return anim && p.animationToPlay.get() == anim && &p.animationToPlay.path() == &p.currentAnim.path() &&
         p.animationToPlayDirection == AnimationPlayDirection::Forward && p.animationToPlayStartFrame == 0 &&
         !p.animationToPlayOnFinish && !p.onFinishCurrentAnim && !p.debug && !anim->frames.empty() &&
         anim->frames.front().events.empty() && p.isActiveAndEnabled();
}

// The play walk's passes over one player's requests: each applies the pending request and, when
// that is finished as soon as it starts, asks the queue for the next. `passes` bounds them.
void ApplyPending(SpriteAnimationPlayer& p, int passes) {
  while (p.animationToPlayIsQueued && passes-- > 0) {
    Utils::PlayInternalNow(p);
    if (!p.animationToPlayIsQueued && Utils::IsFinishedOrNotPlaying(p)) Utils::PlayNextInQueue(p);
  }
}

// Utils::PlayInternalNow for a plain replay (IsPlainReplay) up to its move: the same fields
// written and the same frame taken; no events, since the first frame has none.
[[gnu::always_inline]] inline void QuickReplay(SpriteAnimationPlayer& p) {
  const SpriteAnimation& anim = *p.currentAnim;
  // Both references are let go (the full path moves the request's into currentAnim, which holds
  // the same); moved out rather than assigned an empty one, which is not inlined.
  const SpriteAnimationRef request = std::move(p.animationToPlay), finished = std::move(p.finishedAnimation);
  p.playDirection = AnimationPlayDirection::Forward;
  p.currentFrameId = 0;
  p.animationToPlayIsQueued = false;
  Utils::UpdateCurrentFrame(p);
  p.skipFramesLeft = anim.synchronizedSkipFrames ? 0 : anim.skipFrames;
}

// The rest of the play walk's first pass after QuickReplay for a player with a movement
// sibling, whose move runs callbacks that may request more, then the passes left; what they
// throw is logged.
[[gnu::noinline]] void FinishReplayWithMove(const SystemBase& system, SpriteAnimationPlayer& p) {
  const int passes = static_cast<int>(p.animQueue.size()) + 2;
  try {
    Utils::MoveOnPlay(p);
    if (!p.animationToPlayIsQueued && Utils::IsFinishedOrNotPlaying(p)) Utils::PlayNextInQueue(p);
    ApplyPending(p, passes - 1);
  } catch (const std::exception& e) {
    LogCaught(system, p, e);
  }
}
}  // namespace

void FrameTickSystemAnimationSystemSettings_PreUpdate::OnUpdateInstance(FrameTickManager& manager) {
  SpriteAnimationTickTime::deltaTime = manager.tickDeltaTime;
}

void SpriteAnimationPlayer_PrepareAndStepSystem::OnUpdate() {
  if (IsTick()) WalkPlayersWith([&](SpriteAnimationPlayer& p) { return Step(*this, p); });
}
void SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem::OnUpdate() {
  WalkPlayersWith([&](SpriteAnimationPlayer& p) {
    if (!p.isTickActive || !HasFinishWork(p) || QuickFinish(p)) return false;
    SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem::OnUpdateInstance(p);
    return true;
  });
}
void SpriteAnimationPlayer_ApplyEndModeSystem::OnUpdate() {
  if (!IsTick()) return;
  WalkPlayersWith([&](SpriteAnimationPlayer& p) {
    if (p.animationToPlayIsQueued || !p.finishedAnimation) return false;
    if (!p.isTickActive || p.debug || !p.isActiveAndEnabled()) {
      SpriteAnimationPlayer_ApplyEndModeSystem::OnUpdateInstance(p);
      return true;
    }
    // In the player's tick the request is only recorded, which calls nothing but the release
    // of a finish callback left in the request (its captures' destructors): counted as a call.
    const bool releasesCallback = static_cast<bool>(p.animationToPlayOnFinish);
    if (p.endMode == SpriteAnimationPlayer::EndMode::Clear)
      Utils::RecordRequest(p, {}, AnimationPlayDirection::Forward, -1, {});
    else
      Utils::RecordRequest(p, p.finishedAnimation, AnimationPlayDirection::Forward, 0, {});
    return releasesCallback;
  });
}
void SpriteAnimationPlayer_PlayAnimationsSystem::OnUpdate() {
  if (!IsTick()) return;
  WalkPlayersWith([&](SpriteAnimationPlayer& p) {
    if (!p.animationToPlayIsQueued) {
      p.isTickActive = false;
      return false;
    }
    if (!IsPlainReplay(p)) {
      SpriteAnimationPlayer_PlayAnimationsSystem::OnUpdateInstance(p);
      return true;
    }
    // Without a movement sibling nothing else runs: the replay is the pass, and the last.
    QuickReplay(p);
    const bool moves = EverSet(p.movementComponent);
    if (moves) FinishReplayWithMove(*this, p);
    p.isTickActive = false;
    return moves;
  });
}
void SpriteAnimationPlayer_PlayAudioSystem::OnUpdate() {
  // A player that never found an audio sibling is passed by reading its first line only.
  WalkPlayersWith([&](SpriteAnimationPlayer& p) {
    if (!p.frameChanged || !EverSet(p.audioComponent)) return false;
    SpriteAnimationPlayer_PlayAudioSystem::OnUpdateInstance(p);
    return true;
  });
}
void SpriteAnimationPlayer_UpdateSpritesSystem::OnUpdate() {
  SpriteCameraAngles cameraAngles;  // one camera lookup for the whole walk
  WalkPlayersWith([&](SpriteAnimationPlayer& p) {
    if (!p.frameChanged || !p.isActiveAndEnabled() || SpriteAnimationQuickRefresh::Run(p, cameraAngles))
      return false;
    ForPlayer(*this, p, [&] { Rendering::UpdateSpritesRenderer(p, cameraAngles); });
    return true;
  });
}
void SpriteAnimationPlayer_MoveLateUpdateSystem::OnUpdate() {
  // A player that never found a movement sibling is passed by without a call.
  WalkPlayersWith([&](SpriteAnimationPlayer& p) {
    if (!EverSet(p.movementComponent)) return false;
    SpriteAnimationPlayer_MoveLateUpdateSystem::OnUpdateInstance(p);
    return true;
  });
}

void SpriteAnimationPlayer_PrepareAndStepSystem::OnUpdateInstance(SpriteAnimationPlayer& p) {
  Step(*this, p);
}

void SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem::OnUpdateInstance(SpriteAnimationPlayer& p) {
  if (!p.isTickActive) return;
  ForPlayer(*this, p, [&] {
    if (Utils::IsFinishedOrNotPlaying(p))
      p.finishedAnimation = p.currentAnim;
    else if (p.finishedAnimation)
      p.finishedAnimation = {};
    Utils::SendFrameChangedEventNow(p);
    if (p.finishedAnimation && p.onFinishCurrentAnim) {
      // Taken out before the call, so it runs once even when it starts another animation.
      AnimationCallback callback = std::move(p.onFinishCurrentAnim);
      p.onFinishCurrentAnim = nullptr;
      callback();
    }
    if (p.finishedAnimation) Utils::PlayNextInQueue(p);
  });
}

void SpriteAnimationPlayer_ApplyEndModeSystem::OnUpdateInstance(SpriteAnimationPlayer& p) {
  if (p.animationToPlayIsQueued || !p.finishedAnimation) return;
  ForPlayer(*this, p, [&] {
    if (p.endMode == SpriteAnimationPlayer::EndMode::Clear)
      Utils::PlayInternal(p, {}, AnimationPlayDirection::Forward, -1, {});
    else
      Utils::PlayInternal(p, p.finishedAnimation, AnimationPlayDirection::Forward, 0, {});
  });
}

void SpriteAnimationPlayer_PlayAnimationsSystem::OnUpdateInstance(SpriteAnimationPlayer& p) {
  if (p.animationToPlayIsQueued)
    ForPlayer(*this, p, [&] {
      // Items that are finished as soon as they start (none, no frames) are skipped; one pass over
      // the queue at most, so a queue made only of them can't cycle here. What is still pending
      // is applied at the player's next tick.
      ApplyPending(p, static_cast<int>(p.animQueue.size()) + 2);
    });
  p.isTickActive = false;
}

void SpriteAnimationPlayer_PlayAudioSystem::OnUpdateInstance(SpriteAnimationPlayer& p) {
  if (!p.frameChanged || !p.audio()) return;
  ForPlayer(*this, p, [&] { SpriteAnimationPlayerAudioUtils::DoFrameChangedAudio(p); });
}

void SpriteAnimationPlayer_UpdateSpritesSystem::OnUpdateInstance(SpriteAnimationPlayer& p) {
  if (!p.frameChanged) return;
  ForPlayer(*this, p, [&] { Rendering::UpdateSpritesRenderer(p); });
}

void SpriteAnimationPlayer_MoveLateUpdateSystem::OnUpdateInstance(SpriteAnimationPlayer& p) {
  SpriteAnimationMovement* movement = p.movement();
  if (!movement) return;
  const SpriteAnimationDirection* direction = p.direction();
  if (!direction) return;
  ForPlayer(*this, p, [&] {
    if (movement->movementMode == Mode::JumpToTargetOnUpdate) {
      Move::MoveDirectlyToTarget(p);
      p.SendAfterObjectMoveEvent();
    }
    if (p.debug && movement->objectToMove) {
      const glm::vec3 from = movement->objectToMove->transform().position();
      const glm::vec2 look = direction->lookDirVector();
      DebugExtension::DebugLine(from, from + glm::vec3(look, 0), engine::Color{0, 0, 1, 1});
    }
  });
}

void SpriteAnimationPlayer_EnableReactiveSystem::OnEnable(SpriteAnimationPlayer& p) {
  if (!p.initialized) {
    p.renderingComponent = p.GetComponent<SpriteAnimationRendering>();
    p.movementComponent = p.GetComponent<SpriteAnimationMovement>();
    p.audioComponent = p.GetComponent<SpriteAnimationAudio>();
    p.directionComponent = p.GetComponent<SpriteAnimationDirection>();
    p.eventComponent = p.GetComponent<SpriteAnimationPlayerEvents>();
    p.initialized = true;
    if (SpriteAnimationRendering* rendering = p.rendering()) {
      rendering->preferMirrored = false;
      if (engine::GameObject* root = MainCameraRoot()) rendering->cameraRoot = root;
    }
    SpriteAnimationMovement* movement = p.movement();
    if (movement && p.direction() && !movement->objectToMove)
      movement->objectToMove = &Root(p.gameObject());
    // An authored animation: its frame is derived here.
    if (p.currentAnim && !p.currentFrame) Utils::UpdateCurrentFrame(p);
  }
  // A request left pending when the player was disabled during its tick is not lost.
  if (p.animationToPlayIsQueued && !p.isTickActive) Utils::PlayInternalNow(p);
  if (SpriteAnimationRendering* rendering = p.rendering()) {
    Rendering::UpdateSpritesWithFrame(p, p.currentFrame);
    rendering->isDirty = true;
  }
}

void SpriteAnimationPlayer_DisableReactiveSystem::OnDisable(SpriteAnimationPlayer& p) {
  p.isTickActive = false;
  if (SpriteAnimationRendering* rendering = p.rendering()) {
    rendering->lastShownFrame = nullptr;
    rendering->lastShownAnimation = {};
    rendering->keptPlace = {};  // lets its table go with the animation
    rendering->isDirty = true;
    Rendering::ClearRenderers(p);
  }
  if (SpriteAnimationAudio* audio = p.audio()) {
    audio->lastFrameAudio = nullptr;
    audio->lastAnimationAudio = {};
  }
}

template void engine::ComponentRegistry::Register<SpriteAnimationPlayerEvents>();
template void SystemRegistry::Register<FrameTickSystemAnimationSystemSettings_PreUpdate>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_PrepareAndStepSystem>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_ApplyEndModeSystem>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_PlayAnimationsSystem>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_PlayAudioSystem>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_UpdateSpritesSystem>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_MoveLateUpdateSystem>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayerEvents::ClearSys>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_EnableReactiveSystem>(std::string_view);
template void SystemRegistry::Register<SpriteAnimationPlayer_DisableReactiveSystem>(std::string_view);

}  // namespace kestrune
