#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/objects/game_object.h"

namespace kestrune {

class AudioSystemManager;
class SoundDefinitionPlayer;

// Starting, stopping, fading and placing pooled sounds. Volumes and pitches are normalized.
// A play returns the started instance, or null when it was refused (no audio root, audio off,
// throttled, no clip); a refused play changes nothing.
struct SoundInstanceUtils {
  using Clip = std::shared_ptr<engine::AudioClip>;
  using Def = std::shared_ptr<SoundDefinition>;

  static SoundInstance* Play(const Def& def, engine::GameObject* owner, float volume, float pitch);
  static SoundInstance* Play(const Def& def, engine::GameObject* owner, const glm::vec3& position, float volume,
                             float pitch);
  static SoundInstance* PlayFollowing(const Def& def, engine::GameObject* owner, float volume, float pitch);
  static SoundInstance* PlayWithOverrideClip(const Def& def, engine::GameObject* owner, const Clip& clip,
                                             float volume, float pitch);
  static SoundInstance* Play(const Def& def, engine::GameObject* owner, const glm::vec3& position, float volume,
                             float pitch, float delay, bool followOwner, const Clip& overrideClip);
  static SoundInstance* Play(AudioSystemManager* manager, const Def& def, engine::GameObject* owner,
                             const glm::vec3& position, float volume, float pitch, float delay, bool followOwner,
                             const Clip& overrideClip);

  static SoundDefinitionPlayer& CreatePlayerInstance(AudioSystemManager& manager, const Def& def);

  // A negative fade-out time means the definition's.
  static void StopAndDestroy(SoundInstance& instance, float fadeOutTime = -1);
  static engine::TweenId FadeToNormalized(SoundInstance& instance, float targetVolume, float time);
  // Moves the play to `seconds` into its clip (kept within the clip, a NaN taken as 0), also
  // before a delayed start; an instance without a source is left alone.
  static void Seek(SoundInstance& instance, float seconds);
  // Back to the pool at once: onDestroyed, then every tween of the object is cancelled.
  static void Destroy(SoundInstance& instance);
  static void InitFromPoolBeforeEnable(SoundInstance& instance) { instance.InitFromPoolBeforeEnable(); }

  // Listener ids run from 0 to kMaxListenerId; another id throws.
  static constexpr int kMaxListenerId = SoundDefinition::kMaxListenerId;
  static void SetListenerTransform(AudioSystemManager& manager, int cameraId, engine::GameObject* transform);
  static engine::GameObject* GetListenerTransform(const AudioSystemManager& manager, int id);
  // Throws "No listener found with id N" when the instance's listener is not registered.
  static void UpdateTransform(SoundInstance& instance);
  // Logs why a sound could not be placed, once per listener id until that listener is set.
  static void ReportUnplaced(const SoundInstance& instance, const char* message);
};

}  // namespace kestrune
