#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kestrune {

// The sound of a headless run, written to a wave file: the audio goes through the loopback
// device, and after each frame that frame's time of the mix is rendered, so a sample's place in
// the file is the frame it was heard in (frame n starts at (n - 1) / 60 s). Mono, 16 bit, at
// kSampleRate. Headless runs are otherwise silent.
class SoundRecording {
 public:
  static constexpr int kSampleRate = 24000;
  static constexpr std::uint32_t kMaxSamples = (0xffffffffu - 36) / 2;  // the header's sizes are 32-bit

  // Opens the loopback device and the file; throws naming the file when it can't be written.
  explicit SoundRecording(const std::string& path);
  // Renders `seconds` of the mix onto the end of the file; throws once the file would be too long.
  void Add(double seconds);
  // Gives the header its length; throws naming the file when it could not be written whole.
  void Finish();

 private:
  std::string path_;
  std::ofstream file_;
  std::uint32_t samples_ = 0;
  double owed_ = 0.0;  // samples not yet rendered, below one
  std::vector<float> stereo_;
  std::vector<std::int16_t> mono_;
};

}  // namespace kestrune
