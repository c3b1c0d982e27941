#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrune::engine {

// Decoded sound: 16-bit samples, mono or stereo, loaded once from a WAV or OGG file and shared by
// every source that plays it. The device's buffer is made on first play and remade after the
// device was reopened.
class AudioClip {
 public:
  // Longest clip accepted, in sample frames (10 minutes at 48 kHz): a bigger file is refused.
  static constexpr std::int64_t kMaxFrames = 48000LL * 600;

  // Reads a file under the asset folder; throws naming the file when it can't be decoded, has
  // more than two channels, no samples or is too long. A scene load decodes the sound files it
  // refers to on a worker ahead (RegisterDecoder).
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);
  // The same for a file named as is; safe on a worker (it makes no OpenAL call).
  static std::shared_ptr<AudioClip> LoadFile(const std::string& file, const std::string& name);
  // Lets scene loads decode WAV and OGG files on workers (AssetDecoders), making their device
  // buffers on the main thread a few per frame. Main thread, once per process.
  static void RegisterDecoder();
  // A clip from samples already in memory (generated tones in tests and tools).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  std::int64_t samples() const { return frames_; }  // sample frames
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  const std::vector<std::int16_t>& data() const { return data_; }

  // The device buffer for the open device, made when missing; 0 when the device is silent.
  unsigned buffer();
  ~AudioClip();

 private:
  std::string name_;
  int channels_ = 1;
  int sampleRate_ = 48000;
  std::int64_t frames_ = 0;
  std::vector<std::int16_t> data_;
  unsigned buffer_ = 0;
  int bufferDevice_ = -1;  // the device generation the buffer belongs to
};

}  // namespace kestrune::engine
