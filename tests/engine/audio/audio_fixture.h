#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// A clean engine with the loopback device open: tests play sounds, render the mix in small
// steps and look at what came out.
class AudioFixture : public EngineFixture {
 protected:
  static constexpr int kRate = 48000;
  static constexpr float kStep = 0.005f;  // seconds of audio per update

  void SetUp() override {
    EngineFixture::SetUp();
    engine::AudioDevice::OpenLoopback(kRate, maxVoices);
    ASSERT_EQ(engine::AudioDevice::mode(), engine::AudioDevice::Mode::Loopback);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::AudioDevice::Close();
  }

  // A sine tone, mono 16-bit at the device rate.
  static std::shared_ptr<engine::AudioClip> Tone(float seconds, float hz = 440, float amplitude = 0.5f) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate));
    return engine::AudioClip::FromSamples("tone", 1, kRate, std::move(samples));
  }

  // Updates the sources and renders, kStep at a time, appending stereo frames to `mix`.
  // `each` runs before every step (a frame's logic).
  template <class F>
  void Render(float seconds, F&& each) {
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    const int frames = static_cast<int>(std::lround(kStep * kRate));
    std::vector<float> chunk;
    for (int i = 0; i < steps; ++i) {
      each();
      engine::AudioSource::UpdateAll(kStep);
      engine::AudioDevice::Render(chunk, frames);
      mix.insert(mix.end(), chunk.begin(), chunk.end());
    }
  }
  void Render(float seconds) {
    Render(seconds, [] {});
  }

  // Root mean square of one channel (0 left, 1 right) between two times of the mix.
  float Rms(int channel, float from, float to) const {
    const std::size_t a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t f = a; f < b && 2 * f + 1 < mix.size(); ++f, ++n) sum += mix[2 * f + channel] * mix[2 * f + channel];
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0;
  }
  float Level(float from, float to) const { return std::hypot(Rms(0, from, to), Rms(1, from, to)); }
  // Seconds to the first frame louder than threshold on either channel, or -1.
  float Onset(float threshold = 0.01f) const {
    for (std::size_t f = 0; 2 * f + 1 < mix.size(); ++f)
      if (std::fabs(mix[2 * f]) > threshold || std::fabs(mix[2 * f + 1]) > threshold) return static_cast<float>(f) / kRate;
    return -1;
  }

  engine::AudioSource& MakeSource(const std::string& name, glm::vec3 position = glm::vec3(0)) {
    auto& object = Make(name);
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = Tone(2);
    return source;
  }

  int maxVoices = engine::AudioDevice::kMaxVoices;
  std::vector<float> mix;
};

}  // namespace kestrune::testing
