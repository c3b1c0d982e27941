#include "animation_sound/animation/sprite_animation_audio.h"

#include <fmt/format.h>

#include <set>

#include "animation_sound/animation/frame_sound_player.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_siblings.h"
#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/files/resources.h"
#include "engine/platform/log.h"

namespace kestrune {

void SpriteAnimationAudio::DescribeFields(engine::FieldSet<SpriteAnimationAudio>& f) {
  f.Add("volume", &SpriteAnimationAudio::volume, {0, 1});
}

void SpriteAnimationPlayerAudioUtils::DoFrameChangedAudio(SpriteAnimationPlayer& p) {
  SpriteAnimationAudio* audio = p.audio();
  if (!audio || !p.currentFrame || p.currentFrame == audio->lastFrameAudio) return;
  if (!p.currentFrame->sounds.empty()) {
    const glm::vec3 position = p.transform().position();
    for (const std::string& sound : p.currentFrame->sounds)
      FrameSounds::player().Play(sound, p.gameObject(), position, audio->volume);
  }
  audio->lastFrameAudio = p.currentFrame;
  if (audio->lastAnimationAudio != p.currentAnim) audio->lastAnimationAudio = p.currentAnim;
}

namespace {
IFrameSoundPlayer* installedSoundPlayer = nullptr;

// Plays frame sounds through the sound pool: each name is a sound definition file. A file that
// can't be read is logged once and then skipped, so a bad name never stops the other players.
class PoolFrameSoundPlayer : public IFrameSoundPlayer {
 public:
  void Play(const std::string& sound, engine::GameObject& owner, const glm::vec3& position, float volume) override {
    if (failed_.count(sound)) return;
    try {
      // Owned by the animated object, so it is placed through the object's listener; not stopped
      // with the object, so a step or a clap is heard to its end.
      SoundInstance* played =
          SoundInstanceUtils::Play(engine::Resources::Load<SoundDefinition>(sound).shared(), &owner, position, volume, 1);
      if (played) played->destroyWhenOwnerInactiveOrDestroyed = false;
    } catch (const std::exception& e) {
      failed_.insert(sound);
      engine::Log::Error(fmt::format("Frame sound '{}': {}", sound, e.what()));
    }
  }

  void Forget() { failed_.clear(); }

 private:
  std::set<std::string> failed_;
};

PoolFrameSoundPlayer& Pool() {
  static PoolFrameSoundPlayer pool;
  return pool;
}
}  // namespace

RecordingFrameSoundPlayer& FrameSounds::recorder() {
  static RecordingFrameSoundPlayer recorder;
  return recorder;
}
IFrameSoundPlayer& FrameSounds::player() {
  if (installedSoundPlayer) return *installedSoundPlayer;
  // With an audio root the sounds are heard; without one they are recorded.
  if (FirstInstance<AudioSystemManager>::Object()) return Pool();
  return recorder();
}
void FrameSounds::SetPlayer(IFrameSoundPlayer* player) { installedSoundPlayer = player; }
void FrameSounds::Reset() {
  installedSoundPlayer = nullptr;
  recorder().played.clear();
  recorder().total = 0;
  Pool().Forget();
}

template void engine::ComponentRegistry::Register<SpriteAnimationAudio>();

}  // namespace kestrune
