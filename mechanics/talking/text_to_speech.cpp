#include "mechanics/talking/text_to_speech.h"

#include <fmt/format.h>

#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/resources.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "mechanics/talking/tts_util.h"

namespace kestrune {

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

// The clip of a resource path without extension; null when there is none. A file that is
// there but is no sound is an authoring error: it is logged and the text is spoken without it.
Clip FindClip(const std::string& resourcePath) {
  for (const char* extension : {".ogg", ".wav"}) {
    const std::string path = resourcePath + extension;
    try {
      if (!engine::Resources::Exists(path)) continue;
      return engine::Resources::Load<engine::AudioClip>(path).shared();
    } catch (const std::exception& e) {
      engine::Log::Error(fmt::format("Speech clip {}: {}", path, e.what()));
      return nullptr;
    }
  }
  return nullptr;
}

// The playing clip of a task: stopped when the task is stopped before the clip ended, so a
// newer line never talks over a cancelled one.
struct PlayingClip {
  HeldSoundInstance sound;
  std::shared_ptr<bool> finished = std::make_shared<bool>(false);
  ~PlayingClip() {
    if (!*finished)
      if (SoundInstance* instance = sound.get()) {
        instance->onDestroyed = nullptr;
        SoundInstanceUtils::Destroy(*instance);
      }
  }
};

engine::Sequence Speak(std::string text, Clip clip, engine::Handle<engine::GameObject> target,
                       std::shared_ptr<SoundDefinition> definition, float delayBefore, float delayAfter,
                       std::function<void()> onFinish) {
  if (delayBefore > 0) co_await engine::WaitSeconds{delayBefore};
  if (clip) {
    PlayingClip playing;
    playing.sound = SoundInstanceUtils::PlayWithOverrideClip(definition, target.get(), clip, 1, 1);
    if (SoundInstance* instance = playing.sound.get()) {
      instance->onDestroyed = [finished = playing.finished] { *finished = true; };
      co_await engine::NextFrame{};
      while (!*playing.finished && playing.sound) {
        if (engine::AudioSource* source = playing.sound->audioSource.get()) source->pitch = engine::Clock::timeScale();
        co_await engine::NextFrame{};
      }
      *playing.finished = true;
    } else {
      // No sound instance (audio off, or throttled): the line still takes the clip's time.
      *playing.finished = true;
      co_await engine::WaitSeconds{clip->length()};
    }
  } else {
    engine::Log::Info("Say: " + text);
    co_await engine::WaitSeconds{TTSUtil::EstimateLength(text)};
  }
  if (delayAfter > 0) co_await engine::WaitSeconds{delayAfter};
  if (onFinish) onFinish();
}

}  // namespace

engine::SequenceHandle TextToSpeech::Say(TextToSpeech& host, SpokenLine line, std::string voice,
                                         engine::GameObject* targetObject,
                                         std::shared_ptr<SoundDefinition> soundDefinition, float delayBefore,
                                         float delayAfter, std::function<void()> onFinish) {
  std::string name = "TextToSpeech.Say " + line.text;
  Clip clip = host.ClipOf(line, voice);
  return engine::SequenceRunner::Start(Speak(std::move(line.text), std::move(clip), targetObject,
                                             std::move(soundDefinition), delayBefore, delayAfter, std::move(onFinish)),
                                       &host, std::move(name));
}

Clip TextToSpeech::ClipOf(const SpokenLine& line, const std::string& voice) {
  const bool english = line.language == "en";
  key_.assign(voice).append(1, '\0').append(line.language).append(1, '\0').append(line.text);
  if (!english) key_.append(1, '\0').append(line.englishText);
  if (const auto found = clips_.find(std::string_view(key_)); found != clips_.end()) return found->second;
  if (clips_.size() >= kMaxRememberedClips) clips_.clear();
  Clip clip = FindClip(TTSUtil::GetResourcePath(line.text, voice, line.language));
  // A language without this clip speaks the line in English rather than not at all.
  if (!clip && !english) clip = FindClip(TTSUtil::GetResourcePath(line.englishText, voice, "en"));
  clips_.emplace(key_, clip);
  return clip;
}

void TextToSpeech::StopSay(engine::SequenceHandle& handle) {
  handle.Stop();
  handle = {};
}

template void engine::ComponentRegistry::Register<TextToSpeech>();

}  // namespace kestrune
