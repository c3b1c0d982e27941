/*
 * Turns sound files into 16-bit sample clips and gives them an OpenAL buffer on demand. Direct
 * loads and the worker decoder share LoadFile, which checks the header before it allocates and
 * ends in FromSamples; none of that touches OpenAL. buffer() does, and it ties the buffer to the
 * device generation, which the destructor checks as well.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>
#include <fmt/format.h>
#include <sndfile.h>

#include <stdexcept>

#include "engine/audio/audio_device.h"
#include "engine/core/files/asset_prefetch.h"
#include "engine/core/files/resources.h"
#include "engine/platform/regular_file.h"

namespace kestrune::engine {

namespace {
// The clip's name: the file name without folder and extension.
std::string NameOf(const std::string& path) {
  // The folder goes first, so a dot in a folder name is not taken for the extension; only the last
  // dot counts: "a/door.open.wav" gives "door.open".
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return name;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
  if (auto decoded = Resources::TakePrefetched<AudioClip>(path)) return decoded;
  return LoadFile(Resources::Resolve(path).string(), NameOf(path));
}

void AudioClip::RegisterDecoder() {
  for (const char* extension : {".wav", ".ogg"})
    AssetDecoders::Register(
        extension, typeid(AudioClip),
        [](const std::filesystem::path& root, const std::string& path) -> std::shared_ptr<void> {
          return LoadFile(Resources::ResolveIn(root, path).string(), NameOf(path));
        },
        [](void* decoded) -> std::size_t {
          // This step uploads the samples by asking for the buffer and reports the bytes uploaded,
          // or 0 when no buffer could be had.
          auto* clip = static_cast<AudioClip*>(decoded);
          return clip->buffer() != 0 ? clip->data().size() * sizeof(std::int16_t) : 0;
        });
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, const std::string& name) {
  // Opened by the rule for every file (sf_open on a FIFO would wait for a writer for ever); the
  // descriptor stays ours and closes after the decoder.
  RegularFile opened = [&] {
    try {
      return RegularFile::OpenForReading(file);
    } catch (const RegularFileError& e) {
      throw std::runtime_error(fmt::format("{}: can't read sound: {}", file, e.what()));
    }
  }();
  SF_INFO info{};
  SNDFILE* sf = sf_open_fd(opened.fd(), SFM_READ, &info, SF_FALSE);
  if (!sf) throw std::runtime_error(fmt::format("{}: can't read sound: {}", file, sf_strerror(nullptr)));
  // Destroyed before the descriptor's owner, which was declared earlier, also when a check below
  // throws.
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{sf};
  if (info.channels < 1 || info.channels > 2)
    throw std::runtime_error(fmt::format("{}: {} channels; only mono and stereo sounds are played", file, info.channels));
  if (info.frames <= 0) throw std::runtime_error(fmt::format("{}: the sound has no samples", file));
  // Bounds the allocation below: at most 28,800,000 frames, which in stereo is 115.2 MB of
  // samples.
  if (info.frames > kMaxFrames)
    throw std::runtime_error(fmt::format("{}: the sound is longer than {} sample frames", file, kMaxFrames));
  if (info.samplerate < 1000 || info.samplerate > 192000)
    throw std::runtime_error(fmt::format("{}: sample rate {} Hz is out of range", file, info.samplerate));
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_short(sf, samples.data(), info.frames);
  if (read <= 0) throw std::runtime_error(fmt::format("{}: can't decode the samples", file));
  // The decoder may deliver fewer frames than the header promised; the clip keeps only those read,
  // counted in frames, hence the multiplication.
  samples.resize(static_cast<std::size_t>(read * info.channels));
  return FromSamples(name, info.channels, info.samplerate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<std::int16_t> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->channels_ = channels == 2 ? 2 : 1;
  // A rate above 0 keeps length() from dividing by zero.
  clip->sampleRate_ = sampleRate > 0 ? sampleRate : 48000;
  // Whole frames only: 5 stereo samples count as 2 frames.
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / clip->channels_;
  clip->data_ = std::move(samples);
  return clip;
}

unsigned AudioClip::buffer() {
  if (!AudioDevice::audible()) return 0;
  // A buffer name means nothing once its device is closed, so one from an earlier generation is
  // made again from the samples kept in data_.
  if (buffer_ != 0 && bufferDevice_ == AudioDevice::generation()) return buffer_;
  ALuint made = 0;
  alGenBuffers(1, &made);
  // buffer_ is left as it was, so the next call tries again.
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(made, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data_.data(),
               static_cast<ALsizei>(data_.size() * sizeof(std::int16_t)), sampleRate_);
  buffer_ = made;
  bufferDevice_ = AudioDevice::generation();
  return buffer_;
}

AudioClip::~AudioClip() {
  // After a reopen the same number may name another clip's buffer, so only a buffer of the current
  // generation is deleted.
  if (buffer_ != 0 && AudioDevice::audible() && bufferDevice_ == AudioDevice::generation()) {
    ALuint b = buffer_;
    alDeleteBuffers(1, &b);
  }
}

}  // namespace kestrune::engine
