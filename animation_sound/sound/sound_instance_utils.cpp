/*
 * Starts pooled sounds, throttles them per definition, places them around the listener, fades them
 * and returns them to the pool. The Play overloads and PlayFollowing funnel into the one that
 * takes a manager, which refuses or counts the play, picks a clip, sets up a pooled instance,
 * places it and only then starts it. Throttle counts and clip history live in one
 * SoundDefinitionPlayer per definition, so all owners of a definition share them. Stopping goes
 * through an optional fade to Destroy, which hands the object back. A listener has to be set for
 * an id before a sound with an owner can be placed for it.
 */
#include "animation_sound/sound/sound_instance_utils.h"

#include <fmt/format.h>

#include <bitset>
#include <cmath>
#include <stdexcept>

#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/sound_definition_player.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/tween.h"

namespace kestrune {

namespace {
// Listener ids whose missing listener was logged; an id is forgotten when it gets a listener.
std::bitset<SoundInstanceUtils::kMaxListenerId + 2> g_reported;

// Without an owner the position falls back to the world origin.
glm::vec3 OwnerPosition(engine::GameObject* owner) { return owner ? owner->transform().position() : glm::vec3(0); }

// Picks the clip of a play and records it; null when the definition has none.
SoundInstanceUtils::Clip ChooseClip(SoundDefinitionPlayer& player, const SoundDefinition& def) {
  // Random mode draws from a pool without putting clips back, so no entry repeats until the pool
  // is used up. The other mode steps through the list in order and wraps at its end.
  if (def.clips.empty()) return nullptr;
  if (def.selectMode == SoundDefinition::SelectMode::Random) {
    // The pool is a copy of the list, so a change to def.clips reaches Random mode only at the
    // next refill.
    if (player.clipPool.empty()) player.clipPool.assign(def.clips.begin(), def.clips.end());
    const int index = engine::Random::Sounds().Range(0, static_cast<int>(player.clipPool.size()));
    player.lastPlayedClip = player.clipPool[static_cast<std::size_t>(index)];
    player.clipPool.erase(player.clipPool.begin() + index);
  } else {
    // Stays 0 when nothing was played yet or the last clip is no longer in the list. With clips A,
    // B, C, a last clip B gives index 2 (C), and a last clip C wraps to index 0 (A).
    std::size_t next = 0;
    for (std::size_t i = 0; i < def.clips.size(); ++i)
      if (player.lastPlayedClip && def.clips[i] == player.lastPlayedClip) {
        next = i + 1 < def.clips.size() ? i + 1 : 0;
        break;
      }
    player.lastPlayedClip = def.clips[next];
  }
  return player.lastPlayedClip;
}
}  // namespace

// The owner's position is read once, at the start; as the sound does not follow, later moves of
// the owner leave it where it began.
SoundInstance* SoundInstanceUtils::Play(const Def& def, engine::GameObject* owner, float volume, float pitch) {
  return Play(def, owner, OwnerPosition(owner), volume, pitch, 0, false, nullptr);
}

SoundInstance* SoundInstanceUtils::Play(const Def& def, engine::GameObject* owner, const glm::vec3& position,
                                        float volume, float pitch) {
  return Play(def, owner, position, volume, pitch, 0, false, nullptr);
}

// The start position is the owner's own, so the stored local offset is zero and the sound sits on
// the owner wherever it goes.
SoundInstance* SoundInstanceUtils::PlayFollowing(const Def& def, engine::GameObject* owner, float volume, float pitch) {
  return Play(def, owner, OwnerPosition(owner), volume, pitch, 0, true, nullptr);
}

// The given clip bypasses ChooseClip, so the definition's clip order and random pool don't
// advance, but the play still counts for the throttle.
SoundInstance* SoundInstanceUtils::PlayWithOverrideClip(const Def& def, engine::GameObject* owner, const Clip& clip,
                                                        float volume, float pitch) {
  return Play(def, owner, OwnerPosition(owner), volume, pitch, 0, false, clip);
}

SoundInstance* SoundInstanceUtils::Play(const Def& def, engine::GameObject* owner, const glm::vec3& position,
                                        float volume, float pitch, float delay, bool followOwner,
                                        const Clip& overrideClip) {
  // Without an audio root this passes null on, and the overload below refuses the play.
  return Play(FirstInstance<AudioSystemManager>::Object(), def, owner, position, volume, pitch, delay, followOwner,
              overrideClip);
}

SoundDefinitionPlayer& SoundInstanceUtils::CreatePlayerInstance(AudioSystemManager& manager, const Def& def) {
  // The player hangs under the manager's object and is linked both ways with the definition, so
  // the next play of the definition finds it again with its counts and clip history.
  engine::GameObject& object = engine::GameObject::Create("Sound: " + def->name, manager.gameObject());
  auto& player = object.AddComponent<SoundDefinitionPlayer>();
  player.definition = def;
  def->playerInstance = &player;
  return player;
}

SoundInstance* SoundInstanceUtils::Play(AudioSystemManager* manager, const Def& def, engine::GameObject* owner,
                                        const glm::vec3& position, float volume, float pitch, float delay,
                                        bool followOwner, const Clip& overrideClip) {
  if (!manager || !manager->isAudioEnabled || !def || !manager->instantiator) return nullptr;
  // A definition without clips and no clip given has nothing to play: refused before the
  // throttle counts it, so the refusal changes nothing.
  if (!overrideClip && def->clips.empty()) return nullptr;
  SoundDefinitionPlayer* player = def->playerInstance.get();
  if (!player) player = &CreatePlayerInstance(*manager, def);

  const float now = engine::Clock::time();
  const float window = def->minTimeDelay;
  // The window is measured from the play that opened it, not from the latest one. With a window of
  // 0.1 s and a limit of 2, plays at 0, 0.02 and 0.03 s start, one at 0.04 s is refused, and one
  // at 0.1 s opens a new window.
  const float elapsed = now - player->lastPlayTime;
  const bool inWindow = window > elapsed;
  if (inWindow) {
    // A limit of 0 refuses here as well, which keeps the division by the limit further down from
    // ever seeing 0.
    if (player->playCountBetweenMinTimeDelaySteps >= def->playCountBetweenMinTimeDelaySteps) return nullptr;
    ++player->playCountBetweenMinTimeDelaySteps;
  } else {
    player->playCountBetweenMinTimeDelaySteps = 0;
  }

  const Clip clip = overrideClip ? overrideClip : ChooseClip(*player, *def);

  // Plays that crowd into one window are spread over it instead of sounding together; a delay
  // given by the caller wins. With a window of 0.1 s and a limit of 2, the first extra play waits
  // 1 / 2 * 0.1 = 0.05 s and the second 0.1 s.
  if (delay == 0 && inWindow) {
    delay = def->randomizeDelay ? engine::Random::Sounds().Value() * window
                                : static_cast<float>(player->playCountBetweenMinTimeDelaySteps) /
                                      static_cast<float>(def->playCountBetweenMinTimeDelaySteps) * window;
  }

  engine::GameObject& object = manager->instantiator->Create(manager->container.get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
  SoundInstance* instance = object.GetComponent<SoundInstance>();
  engine::AudioSource& source = instance->audioSource.ref();
  instance->manager = manager;
  instance->owner = owner;
  instance->definition = def;
  instance->followOwner = followOwner;
  // For a following sound this is an offset in the owner's space, otherwise a world position;
  // UpdateTransform reads it by the same flag. An owner at (5,0,0), unrotated and unscaled, with a
  // position of (6,0,0) gives (1,0,0).
  instance->localPosition = followOwner && owner ? owner->transform().InverseTransformPoint(position) : position;

  // The object comes from a pool, so each setting is written anew rather than relied on from an
  // earlier play.
  source.Stop();
  source.clip = clip;
  source.spread = 0;
  source.dopplerLevel = 0;
  source.spatialBlend = def->spatialBlend;
  source.loop = def->loop;
  source.minDistance = manager->minDistance;
  source.maxDistance = manager->maxDistance;
  source.outputAudioMixerGroup = def->mixerGroup.get();
  source.priority = def->priority;

  // A random volume takes precedence: both the volume argument and the fade-in are then ignored.
  if (def->randomVolume) {
    instance->SetNormalizedVolume(engine::Random::Sounds().Value());
  } else if (def->fadeInTime > 0) {
    // The fade starts from the instance's current volume, so it has to be set to 0 first.
    instance->SetNormalizedVolume(0);
    FadeToNormalized(*instance, volume, def->fadeInTime);
  } else {
    instance->SetNormalizedVolume(volume);
  }
  instance->SetNormalizedPitch(def->randomPitch ? engine::Random::Sounds().Value() : pitch);

  // The first component on the pooled object that implements IAudioSourceSettings overrides the
  // definition's listener id. It must be settled before UpdateTransform, which looks the listener
  // up by it.
  const IAudioSourceSettings* settings = nullptr;
  for (int i = 0; i < object.componentCount() && !settings; ++i)
    settings = dynamic_cast<const IAudioSourceSettings*>(&object.componentAt(i));
  instance->listenerId = settings ? settings->listenerId() : def->listenerId;

  // Placed before it starts, so the sound is never heard from the pool's spawn point. A missing
  // listener throws here, before alive_ and lastPlayTime are written.
  try {
    UpdateTransform(*instance);
  } catch (...) {
    // Not started: the object goes straight back so the pool doesn't lose it.
    engine::Tweens::CancelAll(object.instanceId());
    manager->instantiator->Destroy(&object);
    throw;
  }

  if (delay > 0)
    source.PlayDelayed(delay);
  else
    source.Play();
  instance->alive_ = true;
  // Plays inside a window leave the time alone; otherwise a steady stream of plays would keep
  // extending the window and end up refused for good.
  if (elapsed >= window) player->lastPlayTime = now;
  return instance;
}

void SoundInstanceUtils::StopAndDestroy(SoundInstance& instance, float fadeOutTime) {
  // A sound already fading out keeps its first fade; a second call neither restarts nor shortens
  // it.
  if (instance.isDestroying || !instance.isAlive()) return;
  if (fadeOutTime < 0 && instance.definition) fadeOutTime = instance.definition->fadeOutTime;
  // Written as a negation so that a NaN, or a negative time left over because there is no
  // definition, also ends the sound at once.
  if (!(fadeOutTime > 0)) return Destroy(instance);
  const engine::TweenId fade = FadeToNormalized(instance, 0, fadeOutTime);
  // The instance may be gone, or its object in use for another play, by the time the fade ends;
  // the handle covers the first case and the play id the second.
  engine::Tweens::OnComplete(fade, [handle = engine::Handle<SoundInstance>(&instance), play = instance.playId] {
    SoundInstance* target = handle.get();
    if (target && target->playId == play) Destroy(*target);
  });
  // Set only after the fade was started, since FadeToNormalized does nothing once it is true. From
  // then on no other fade can cancel the one that ends in Destroy.
  instance.isDestroying = true;
}

// Returns an empty id when no tween was started: while the sound is being stopped, or when the
// time isn't above 0 and the volume is set directly.
engine::TweenId SoundInstanceUtils::FadeToNormalized(SoundInstance& instance, float targetVolume, float time) {
  if (instance.isDestroying) return {};
  if (!(time > 0)) {
    instance.SetNormalizedVolume(targetVolume);
    return {};
  }
  const std::uint64_t owner = instance.gameObject().instanceId();
  // Tweens are keyed by the object's id, so a new fade replaces a running one instead of both
  // writing the volume.
  engine::Tweens::CancelAll(owner);
  return engine::Tweens::Float(owner, instance.normalizedVolume(), targetVolume, time,
                               [handle = engine::Handle<SoundInstance>(&instance)](float v) {
                                 if (SoundInstance* target = handle.get()) target->SetNormalizedVolume(v);
                               });
}

void SoundInstanceUtils::Seek(SoundInstance& instance, float seconds) {
  if (engine::AudioSource* source = instance.audioSource.get()) source->SetTime(seconds);
}

void SoundInstanceUtils::Destroy(SoundInstance& instance) {
  if (!instance.isAlive()) return;
  if (instance.onDestroyed) {
    // Moved out and cleared before the call, so the pooled instance doesn't carry the callback
    // into its next play. It runs while alive_ is still set.
    auto callback = std::move(instance.onDestroyed);
    instance.onDestroyed = nullptr;
    callback();
  }
  instance.alive_ = false;
  // A fade still running on the object would otherwise go on writing the volume of its next play.
  engine::Tweens::CancelAll(instance.gameObject().instanceId());
  AudioSystemManager* manager = instance.manager.get();
  // Without a manager or its instantiator there is no pool to return to, so the source is merely
  // silenced.
  if (manager && manager->instantiator)
    manager->instantiator->Destroy(&instance.gameObject());
  else if (engine::AudioSource* source = instance.audioSource.get())
    source->Stop();
}

void SoundInstanceUtils::SetListenerTransform(AudioSystemManager& manager, int cameraId, engine::GameObject* transform) {
  if (cameraId < 0 || cameraId > kMaxListenerId)
    throw std::out_of_range(fmt::format("Listener id {} is outside 0..{}", cameraId, kMaxListenerId));
  // The list only grows; setting id 3 in a list of one makes it four long and leaves ids 1 and 2
  // without a listener.
  if (static_cast<int>(manager.listenerTransforms.size()) < cameraId + 1)
    manager.listenerTransforms.resize(static_cast<std::size_t>(cameraId) + 1);
  manager.listenerTransforms[static_cast<std::size_t>(cameraId)] = transform;
  // Lets a later loss of this listener be logged again.
  g_reported.reset(static_cast<std::size_t>(cameraId));
}

engine::GameObject* SoundInstanceUtils::GetListenerTransform(const AudioSystemManager& manager, int id) {
  // Unlike the setter, an id out of range is answered with null, the same as an id without a
  // listener.
  if (id < 0 || id >= static_cast<int>(manager.listenerTransforms.size())) return nullptr;
  return manager.listenerTransforms[static_cast<std::size_t>(id)].get();
}

void SoundInstanceUtils::UpdateTransform(SoundInstance& instance) {
  engine::GameObject* owner = instance.owner.get();
  // A sound without an owner stays where it is, and no listener is needed for it.
  if (!owner) return;
  const glm::vec3 p = instance.followOwner ? owner->transform().TransformPoint(instance.localPosition) : instance.localPosition;
  AudioSystemManager& manager = instance.manager.ref();
  engine::GameObject* listener = GetListenerTransform(manager, instance.listenerId);
  if (!listener) throw std::runtime_error(fmt::format("No listener found with id {}", instance.listenerId));
  // The sound's position relative to its own listener is carried over to the real one. With the
  // listener at (10,0,0), the sound at (12,0,0) and the real listener at the origin, none of them
  // rotated or scaled, the sound is placed at (2,0,0).
  const glm::vec3 heard = listener->transform().InverseTransformPoint(p);
  // Placed around the listener the engine hears through, so hearing and placing agree.
  const engine::AudioListener* real = engine::AudioListener::current();
  if (!real) real = manager.realListener.get();
  const engine::Transform& realTransform = real ? real->transform() : manager.transform();
  instance.transform().SetPosition(realTransform.TransformPoint(heard));
}

void SoundInstanceUtils::ReportUnplaced(const SoundInstance& instance, const char* message) {
  const int id = instance.listenerId;
  // All ids out of range share the one extra bit after the valid ids. SetListenerTransform can't
  // clear it, so they are logged once in total.
  const std::size_t bit = id >= 0 && id <= kMaxListenerId ? static_cast<std::size_t>(id) : kMaxListenerId + 1;
  if (g_reported.test(bit)) return;
  g_reported.set(bit);
  engine::Log::Caught("SoundInstanceSystem_LateUpdate", message);
}

}  // namespace kestrune
