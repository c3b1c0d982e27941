#include "engine/audio/audio_source.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"

namespace kestrune::engine {

namespace {
std::vector<AudioSource*>& Active() {
  static auto& list = *new std::vector<AudioSource*>;
  return list;
}
std::vector<AudioListener*>& Listeners() {
  static auto& list = *new std::vector<AudioListener*>;
  return list;
}

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The listener's view of the world for this update: world to listener space.
struct ListenerFrame {
  glm::mat4 worldToListener{1.0f};
} g_listener;

float Rolloff(float distance, float minDistance, float maxDistance) {
  if (!(distance > minDistance)) return 1;
  if (!(maxDistance > minDistance) || distance >= maxDistance) return 0;
  return 1 - (distance - minDistance) / (maxDistance - minDistance);
}
}  // namespace

void AudioSource::Join() {
  if (activePlace_ >= 0) return;
  activePlace_ = static_cast<int>(Active().size());
  Active().push_back(this);
}

void AudioSource::Leave() {
  if (activePlace_ < 0) return;
  auto& list = Active();
  list[static_cast<std::size_t>(activePlace_)] = list.back();
  list[static_cast<std::size_t>(activePlace_)]->activePlace_ = activePlace_;
  list.pop_back();
  activePlace_ = -1;
}

void AudioSource::Play() {
  // A stopped source starts where SetTime put it (0 unless set); a playing one starts over.
  if (isPlaying()) playhead_ = 0;
  Halt();
  AudioDevice::EnsureOpen();
  if (!clip) return;
  Join();
  Start(0);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!(seconds > 0)) return Play();
  if (isPlaying()) playhead_ = 0;
  Halt();
  AudioDevice::EnsureOpen();
  if (!clip) return;
  Join();
  state_ = State::Waiting;
  delay_ = std::isfinite(seconds) ? seconds : 0;
}

void AudioSource::Stop() {
  Halt();
  playhead_ = 0;
}

void AudioSource::Halt() {
  if (voice_ >= 0) AudioDevice::ReleaseVoice(voice_);
  voice_ = -1;
  state_ = State::Stopped;
  delay_ = 0;
  Leave();
}

void AudioSource::SetTime(float seconds) {
  const float length = clip ? clip->length() : 0;
  float t = std::isnan(seconds) ? 0 : seconds;
  if (t < 0) t = 0;
  // Just below the end: one sample before it.
  const float last = clip ? std::max(0.0f, length - 1.0f / static_cast<float>(clip->frequency())) : 0;
  if (t > last) t = last;
  playhead_ = t;
  if (voice_ >= 0) alSourcef(AudioDevice::VoiceName(voice_), AL_SEC_OFFSET, playhead_);
}

void AudioSource::LoseVoice() {
  if (voice_ < 0) return;
  const int voice = voice_;
  voice_ = -1;
  AudioDevice::ReleaseVoice(voice);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Start(float lateBy) {
  state_ = State::Playing;
  // A start that was due part-way through the last update begins that far into the clip.
  if (lateBy > 0) playhead_ += lateBy * std::clamp(Finite(pitch, 1), kMinPitch, kMaxPitch);
  TryVoice(true);
}

void AudioSource::TryVoice(bool mayTake) {
  if (voice_ >= 0 || !AudioDevice::audible() || !clip) return;
  if (!mayTake && AudioDevice::voicesInUse() >= AudioDevice::voiceCount()) return;
  voice_ = AudioDevice::AcquireVoice(*this, std::clamp(priority, 0, 256));
  if (voice_ >= 0) ApplyToVoice(true);
}

void AudioSource::ApplyToVoice(bool restart) {
  const ALuint v = AudioDevice::VoiceName(voice_);
  const float blend = std::clamp(Finite(spatialBlend, 0), 0.0f, 1.0f);
  const glm::vec3 world = transform().position();
  glm::vec3 local = glm::vec3(g_listener.worldToListener * glm::vec4(world, 1.0f));
  if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) local = glm::vec3(0);
  const float distance = glm::length(local);
  // Listener space is x right, y up, z forward; the library faces -z.
  const glm::vec3 front(0, 0, -1);
  const glm::vec3 direction = distance > 1e-6f ? glm::vec3(local.x, local.y, -local.z) / distance : front;
  glm::vec3 heard = front + (direction - front) * blend;
  if (glm::length(heard) < 1e-6f) heard = glm::vec3(0, 1, 0);  // straight behind, half blended
  heard = glm::normalize(heard);
  const float attenuation = 1 + (Rolloff(distance, minDistance, maxDistance) - 1) * blend;
  const float group = outputAudioMixerGroup ? outputAudioMixerGroup->effectiveGain() : 1;
  const float gain = std::clamp(Finite(volume, 0), 0.0f, 1.0f) * group * attenuation;
  alSourcef(v, AL_GAIN, std::clamp(gain, 0.0f, AudioMixerGroup::kMaxGain));
  alSourcef(v, AL_PITCH, std::clamp(Finite(pitch, 1), kMinPitch, kMaxPitch));
  alSource3f(v, AL_POSITION, heard.x, heard.y, heard.z);
  if (!restart) return;
  alSourceStop(v);
  alSourcei(v, AL_BUFFER, static_cast<ALint>(clip->buffer()));
  alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcei(v, AL_SOURCE_SPATIALIZE_SOFT, blend > 0 ? AL_TRUE : AL_FALSE);
  alSourcef(v, AL_SEC_OFFSET, playhead_);
  alSourcePlay(v);
}

void AudioSource::Update(float dt) {
  if (state_ == State::Waiting) {
    delay_ -= dt;
    if (delay_ > 0) return;
    Start(-delay_);
    delay_ = 0;
    return;
  }
  const float length = clip->length();
  if (voice_ >= 0) {
    const ALuint v = AudioDevice::VoiceName(voice_);
    ALint played = AL_STOPPED;
    alGetSourcei(v, AL_SOURCE_STATE, &played);
    if (played == AL_STOPPED && !loop) return Stop();
    alGetSourcef(v, AL_SEC_OFFSET, &playhead_);
    ApplyToVoice(false);
    return;
  }
  playhead_ += dt * std::clamp(Finite(pitch, 1), kMinPitch, kMaxPitch);
  if (playhead_ >= length) {
    if (!loop) return Stop();
    playhead_ = std::fmod(playhead_, length);
  }
  TryVoice(false);
}

void AudioSource::UpdateAll(float unscaledDelta) {
  const float dt = std::isfinite(unscaledDelta) && unscaledDelta > 0 ? unscaledDelta : 0;
  AudioMixer::UpdateAll(dt);
  AudioListener* listener = AudioListener::current();
  g_listener.worldToListener = listener ? listener->transform().worldToLocalMatrix() : glm::mat4(1.0f);
  // A source that stops leaves the list by a swap with the last; walk from the end so the
  // swapped-in one has been updated already.
  auto& list = Active();
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(list.size())) continue;
    list[static_cast<std::size_t>(i)]->Update(dt);
  }
}

int AudioSource::playingCount() { return static_cast<int>(Active().size()); }

void AudioListener::OnEnable() { Listeners().push_back(this); }
void AudioListener::OnDisable() { std::erase(Listeners(), this); }
AudioListener* AudioListener::current() { return Listeners().empty() ? nullptr : Listeners().front(); }

template void ComponentRegistry::Register<engine::AudioSource>();
template void ComponentRegistry::Register<engine::AudioListener>();

}  // namespace kestrune::engine
