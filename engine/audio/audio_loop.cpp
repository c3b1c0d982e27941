#include "engine/audio/audio_loop.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/clock.h"
#include "engine/loop/player_loop.h"

namespace kestrune::engine {

namespace {
PlayerLoopSystem* PostLate(PlayerLoopSystem& root) {
  for (auto& phase : root.subSystemList)
    if (phase.type == PlayerLoopPhase::kPostLateUpdate) return &phase;
  return nullptr;
}
bool Has(const PlayerLoopSystem& phase, const std::string& type) {
  return std::any_of(phase.subSystemList.begin(), phase.subSystemList.end(),
                     [&](const PlayerLoopSystem& e) { return e.type == type; });
}
}  // namespace

void AudioLoop::Install() {
  AudioDevice::EnsureOpen();
  PlayerLoopSystem loop = PlayerLoop::GetCurrentPlayerLoop();
  PlayerLoopSystem* phase = PostLate(loop);
  if (!phase || Has(*phase, kAudioUpdate)) return;
  phase->subSystemList.insert(phase->subSystemList.begin(),
                              {kAudioUpdate,
                               [] {
                                 AudioDevice::FollowConfiguration();
                                 AudioSource::UpdateAll(Clock::unscaledDeltaTime());
                               },
                               {}});
  PlayerLoop::SetPlayerLoop(std::move(loop));
}

void AudioLoop::InstallBeforeAudio(const std::string& type, std::function<void()> update) {
  Install();
  PlayerLoopSystem loop = PlayerLoop::GetCurrentPlayerLoop();
  PlayerLoopSystem* phase = PostLate(loop);
  if (!phase || Has(*phase, type)) return;
  auto at = std::find_if(phase->subSystemList.begin(), phase->subSystemList.end(),
                         [](const PlayerLoopSystem& e) { return e.type == kAudioUpdate; });
  phase->subSystemList.insert(at, {type, std::move(update), {}});
  PlayerLoop::SetPlayerLoop(std::move(loop));
}

}  // namespace kestrune::engine
