/*
 * Writes a run's mixed sound to a mono 16-bit wave file as it is rendered. The constructor puts
 * down a header of length zero and opens the loopback device, Add then appends the samples for
 * each stretch of time, and Finish goes back to fill in the true length. Until Finish has run, the
 * header claims no samples.
 */
#include "app/sound_recording.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/audio/audio_device.h"

namespace kestrune {

namespace {
void Put32(std::ofstream& f, std::uint32_t v) {
  const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
  f.write(b, 4);
}
void Put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  f.write(b, 2);
}
// The 44-byte header of a PCM wave file holding `samples` mono 16-bit samples.
void WriteHeader(std::ofstream& f, std::uint32_t samples) {
  f.write("RIFF", 4);
  // The size leaves out its own field and the tag before it: one second, 24000 samples, gives
  // 48036 here and 48000 for the data.
  Put32(f, 36 + samples * 2);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, SoundRecording::kSampleRate);
  Put32(f, SoundRecording::kSampleRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, samples * 2);
}
}  // namespace

SoundRecording::SoundRecording(const std::string& path) : path_(path), file_(path, std::ios::binary | std::ios::trunc) {
  if (!file_) throw std::runtime_error(fmt::format("--record {}: the file can't be written", path));
  WriteHeader(file_, 0);
  engine::AudioDevice::OpenLoopback(kSampleRate);
  if (engine::AudioDevice::mode() != engine::AudioDevice::Mode::Loopback)
    throw std::runtime_error(fmt::format("--record {}: the audio library gave no loopback device", path));
}

void SoundRecording::Add(double seconds) {
  // The fraction carries over, so rounding never adds up: 0.0001 s is 2.4 samples, of which 2 are
  // rendered and 0.4 waits.
  owed_ += seconds * kSampleRate;
  const int count = static_cast<int>(std::floor(owed_));
  if (count <= 0) return;
  owed_ -= count;
  // samples_ never passes kMaxSamples, so this unsigned subtraction can't wrap.
  if (static_cast<std::uint32_t>(count) > kMaxSamples - samples_)
    throw std::runtime_error(fmt::format("--record {}: the run is longer than a wave file holds", path_));
  engine::AudioDevice::Render(stereo_, count);
  mono_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float v = std::clamp((stereo_[2 * i] + stereo_[2 * i + 1]) * 0.5f, -1.0f, 1.0f);
    mono_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
  }
  // Written little-endian, as the header says (the machines this runs on are).
  file_.write(reinterpret_cast<const char*>(mono_.data()), static_cast<std::streamsize>(mono_.size() * 2));
  samples_ += static_cast<std::uint32_t>(count);
}

void SoundRecording::Finish() {
  file_.seekp(0);
  WriteHeader(file_, samples_);
  file_.close();
  // Stream errors stick, so a failed write in an earlier Add also shows up here.
  if (!file_) throw std::runtime_error(fmt::format("--record {}: the recording could not be written whole", path_));
}

}  // namespace kestrune
