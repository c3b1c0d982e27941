#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "animation_sound/sound/sound_definition.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/tween.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"

namespace kestrune {

class AudioSystemManager;

// One pooled sound object while it plays: its source, its definition, its owner and listener.
class SoundInstance : public AutoSystemData<SoundInstance>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(SoundInstance, AutoSystemData<SoundInstance>)

 public:
  engine::Handle<engine::AudioSource> audioSource;
  bool keepAliveWhenPaused = false;
  bool destroyWhenOwnerInactiveOrDestroyed = true;
  std::shared_ptr<SoundDefinition> definition;
  engine::Handle<engine::GameObject> owner;
  bool followOwner = false;
  glm::vec3 localPosition{0.0f};  // relative to the owner when following, else world
  std::function<void()> onDestroyed;
  int listenerId = 0;
  bool isDestroying = false;
  engine::Handle<AudioSystemManager> manager;
  // Raised by every start from the pool, so a fade-out's completion ends only its own play.
  std::uint32_t playId = 0;

  bool isAlive() const { return alive_; }

  // Normalized volume and pitch: positions within the definition's ranges.
  float normalizedVolume() const;
  void SetNormalizedVolume(float value);
  float normalizedPitch() const;
  void SetNormalizedPitch(float value);

  void StopAndDestroy();
  engine::TweenId FadeToNormalized(float targetVolume, float time);
  void InitFromPoolBeforeEnable() override;

  static void DescribeFields(engine::FieldSet<SoundInstance>& f);

 private:
  friend struct SoundInstanceUtils;
  bool alive_ = false;
};

// One play of a pooled sound kept past a call: it reads as none once that play ended, so an
// object the pool gave to another play is never taken for it.
class HeldSoundInstance {
 public:
  HeldSoundInstance() = default;
  HeldSoundInstance(SoundInstance* instance)
      : handle_(instance), playId_(instance ? instance->playId : 0) {}
  SoundInstance* get() const {
    SoundInstance* instance = handle_.get();
    return instance && instance->isAlive() && instance->playId == playId_ ? instance : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  // Throws MissingReferenceError when the play ended.
  SoundInstance* operator->() const {
    if (SoundInstance* instance = get()) return instance;
    throw engine::MissingReferenceError("The held sound has ended");
  }

 private:
  engine::Handle<SoundInstance> handle_;
  std::uint32_t playId_ = 0;
};

// Stops ended and orphaned sounds, places the others and counts them per definition.
struct SoundInstanceSystem_LateUpdate : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
