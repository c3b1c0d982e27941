/*
 * Writes silent sound files, so that a test can give a spoken line a clip of known length.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kestrune::testing {

// Writes a mono 16-bit WAV file of silence, frames / sampleRate seconds long.
inline void WriteSilentWav(const std::filesystem::path& file, int sampleRate, int frames) {
  // WAV fields are little-endian and the value goes out as it lies in memory, so this needs a
  // little-endian machine.
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::filesystem::create_directories(file.parent_path());
  std::ofstream o(file, std::ios::binary);
  const std::uint32_t bytes = static_cast<std::uint32_t>(frames) * 2;
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4000 frames are 8000 data bytes, so 8036.
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, static_cast<std::uint32_t>(sampleRate));
  u32(o, static_cast<std::uint32_t>(sampleRate) * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  const std::vector<char> silence(bytes, 0);
  o.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

}  // namespace kestrune::testing
