#pragma once

#include <functional>
#include <string>

namespace kestrune::engine {

namespace AudioLoop {
inline constexpr const char* kAudioUpdate = "AudioUpdate";
// Puts the audio update (sources, voices, mixer moves, on real time) at the start of the
// player loop's PostLateUpdate phase, after the frame's game logic and before drawing, and
// opens the device. Does nothing when it is there already.
void Install();
// Inserts an entry just before the audio update (once per type tag), for work that must see
// the frame's logic and feed the mix of the same frame.
void InstallBeforeAudio(const std::string& type, std::function<void()> update);
}  // namespace AudioLoop

}  // namespace kestrune::engine
