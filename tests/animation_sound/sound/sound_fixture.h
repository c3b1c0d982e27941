#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "animation_sound/animation_sound_components.h"
#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_definition_player.h"
#include "animation_sound/sound/sound_instance.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/audio/audio_device.h"
#include "engine/loop/clock.h"
#include "engine/platform/random.h"
#include "tests/support/systems_fixture.h"

namespace kestrune::testing {

// A running game frame with the sound systems, an audio root at the origin (listener 0 is the
// root itself until a test registers others) and the loopback device, rendered frame by frame.
class SoundFixture : public SystemsFixture {
 protected:
  static constexpr int kRate = 48000;
  static constexpr double kFrame = 0.01;  // seconds per frame: 480 sample frames

  void SetUp() override {
    SystemsFixture::SetUp();
    engine::AudioDevice::OpenLoopback(kRate);
    engine::Random::InitState(7);
    StartSystems([this](SystemRegistry& registry) {
      RegisterAnimationSoundSystems(registry);
      AddSystems(registry);
    });
    pool_->GetOrCreateSystem("ReactiveSystems");
    managerObject = &Make("Audio");
    manager = &managerObject->AddComponent<AudioSystemManager>();
  }
  void TearDown() override {
    SystemsFixture::TearDown();
    engine::AudioDevice::Close();
  }
  // The systems of the library a suite tests, registered before the frame group is built.
  virtual void AddSystems(SystemRegistry&) {}

  static std::shared_ptr<engine::AudioClip> Tone(float seconds, float hz = 440, std::string name = "tone") {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>(0.5 * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate));
    return engine::AudioClip::FromSamples(std::move(name), 1, kRate, std::move(samples));
  }
  static std::shared_ptr<SoundDefinition> Def(float clipSeconds = 2, bool loop = false) {
    auto def = std::make_shared<SoundDefinition>();
    def->name = "test";
    def->clips = {Tone(clipSeconds)};
    def->loop = loop;
    def->spatialBlend = 0;
    return def;
  }

  // Runs frames of kFrame seconds and renders each frame's audio into `mix`.
  void Frames(int count) {
    std::vector<float> chunk;
    for (int i = 0; i < count; ++i) {
      RunFrames(1, kFrame);
      engine::AudioDevice::Render(chunk, static_cast<int>(kFrame * kRate));
      mix.insert(mix.end(), chunk.begin(), chunk.end());
    }
  }
  float Rms(int channel, double from, double to) const {
    const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t f = a; f < b && 2 * f + 1 < mix.size(); ++f, ++n) sum += mix[2 * f + channel] * mix[2 * f + channel];
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0;
  }
  float Level(double from, double to) const { return std::hypot(Rms(0, from, to), Rms(1, from, to)); }
  int PoolCount() const { return static_cast<int>(manager->instantiator->pool.size()); }

  engine::GameObject* managerObject = nullptr;
  AudioSystemManager* manager = nullptr;
  std::vector<float> mix;
};

}  // namespace kestrune::testing
