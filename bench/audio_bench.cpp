// Benchmarks of the sound pool: live sound instances placed and updated every frame, against a
// bare OpenAL loop that sets the same sources directly. Allocations are counted by replacing the
// global operator new, so the benchmark can report how many a warm frame makes.

#include <AL/al.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/sound_definition_player.h"
#include "animation_sound/sound/sound_instance.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "bench/allocation_count.h"
#include "engine/audio/audio_device.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/tween.h"

namespace kestrune {
namespace {

constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 60;

std::shared_ptr<engine::AudioClip> Tone() {
  std::vector<std::int16_t> samples(kRate);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 220 * i / kRate));
  return engine::AudioClip::FromSamples("tone", 1, kRate, std::move(samples));
}

// 256 looping sounds following 256 owners that move every frame; one frame is the counter
// reset, the instance system (stop rules, placement through listener 0, counting), the tween
// update and the audio update (each voice's gain, pitch and direction).
void SoundInstancesPlacedAndUpdated256(benchmark::State& state) {
  constexpr int kCount = 256;
  engine::AudioDevice::OpenLoopback(kRate);
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  engine::GameObject& root = engine::GameObject::Create("Audio", scene);
  root.AddComponent<engine::AudioListener>();
  auto& manager = root.AddComponent<AudioSystemManager>();
  AudioSystemManager::ReactiveSys().OnEnable(manager);

  auto def = std::make_shared<SoundDefinition>();
  def->name = "bench";
  def->clips = {Tone()};
  def->loop = true;
  std::vector<engine::GameObject*> owners;
  for (int i = 0; i < kCount; ++i) {
    owners.push_back(&engine::GameObject::Create("Owner", scene));
    owners.back()->transform().SetPosition({i - kCount / 2.0f, 0, 0});
    SoundInstanceUtils::PlayFollowing(def, owners.back(), 1, 0);
  }
  SoundPlayerCounterReset reset;
  SoundInstanceSystem_LateUpdate late;
  float t = 0;
  std::vector<float> mix;
  auto frame = [&] {
    t += kFrame;
    for (int i = 0; i < kCount; ++i) owners[i]->transform().SetPosition({i - kCount / 2.0f, std::sin(t + i), 0});
    reset.OnUpdate();
    late.OnUpdate();
    engine::Tweens::Update(kFrame);
    engine::AudioSource::UpdateAll(kFrame);
  };
  frame();  // warm

  // The peer: the same per-source work written straight against OpenAL.
  std::vector<ALuint> bare(kCount);
  for (int i = 0; i < kCount; ++i) bare[i] = engine::AudioDevice::VoiceName(i);
  auto peer = [&] {
    t += kFrame;
    for (int i = 0; i < kCount; ++i) {
      const float x = i - kCount / 2.0f, y = std::sin(t + i);
      const float d = std::sqrt(x * x + y * y + 100);
      alSourcef(bare[i], AL_GAIN, 0.5f);
      alSourcef(bare[i], AL_PITCH, 1);
      alSource3f(bare[i], AL_POSITION, x / d, y / d, -10 / d);
    }
  };

  double gameSeconds = 0, bareSeconds = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    const long long before = bench::AllocationCount();
    frame();
    allocations += bench::AllocationCount() - before;
    const auto b = std::chrono::steady_clock::now();
    peer();
    const auto c = std::chrono::steady_clock::now();
    gameSeconds += std::chrono::duration<double>(b - a).count();
    bareSeconds += std::chrono::duration<double>(c - b).count();
    state.SetIterationTime(std::chrono::duration<double>(b - a).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = gameSeconds / n * 1e3;
  state.counters["bare_ms"] = bareSeconds / n * 1e3;
  state.counters["game_over_bare"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
  state.counters["allocsPerFrame"] = static_cast<double>(allocations) / n;
  if (def->playerInstance->currentPlayCount != kCount) state.SkipWithError("not every sound was counted");
  engine::SceneManager::UnloadScene(scene);
  engine::AudioDevice::Close();
}
BENCHMARK(SoundInstancesPlacedAndUpdated256)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
