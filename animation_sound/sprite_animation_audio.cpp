/*
 * Plays the sounds of a sprite animation's frame once when the frame changes. DoFrameChangedAudio
 * sends them to the player set in FrameSounds, or to a recorder when none is set.
 */
#include "animation_sound/sprite_animation_audio.h"

#include "animation_sound/frame_sound_player.h"
#include "animation_sound/sprite_animation_player.h"
#include "engine/core/fields.h"

namespace kestrune {

void SpriteAnimationAudio::DescribeFields(engine::FieldSet<SpriteAnimationAudio>& f) {
  f.Add("volume", &SpriteAnimationAudio::volume, {0, 1});
}

void SpriteAnimationPlayerAudioUtils::DoFrameChangedAudio(SpriteAnimationPlayer& p) {
  SpriteAnimationAudio* audio = p.audioComponent.get();
  // Compared by pointer, so repeated calls while a frame is held stay silent.
  if (!audio || !p.currentFrame || p.currentFrame == audio->lastFrameAudio) return;
  if (!p.currentFrame->sounds.empty()) {
    const glm::vec3 position = p.transform().position();
    for (const std::string& sound : p.currentFrame->sounds)
      FrameSounds::player().Play(sound, position, audio->volume);
  }
  // Silent frames are recorded too, so going from a frame with sound to a silent one and back
  // plays the sound again.
  audio->lastFrameAudio = p.currentFrame;
  if (audio->lastAnimationAudio != p.currentAnim) audio->lastAnimationAudio = p.currentAnim;
}

namespace {
IFrameSoundPlayer* installedSoundPlayer = nullptr;
}

RecordingFrameSoundPlayer& FrameSounds::recorder() {
  static RecordingFrameSoundPlayer recorder;
  return recorder;
}
IFrameSoundPlayer& FrameSounds::player() { return installedSoundPlayer ? *installedSoundPlayer : recorder(); }
// Only the pointer is kept, so the player must outlive its use here; null switches back to the
// recorder.
void FrameSounds::SetPlayer(IFrameSoundPlayer* player) { installedSoundPlayer = player; }

}  // namespace kestrune
