// Feeds arbitrary bytes to the asset readers: the parts of an input, separated by a line "===",
// become a sprite sheet, an animation (whose sprites may name the sheet), a sound definition
// and an input script, and each is loaded, the sheet also under the wrong kind. The only
// acceptable failure is an exception; crashes, sanitizer reports, hangs and blow-ups are found.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/animation/sprite_animation.h"
#include "engine/core/files/resources.h"
#include "tests/fuzz/fuzz_files.h"
#include "engine/input/scripted_input_device.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrune;

constexpr std::string_view kSeparator = "\n===\n";
const char* const kFiles[] = {"sprites/f.sheet.json", "animations/f.json", "sounds/f.json", "input/f.json"};

// A 256 x 256 picture, a PNG header claiming 30000 x 30000 pixels and a short mono clip that
// the files may name.
void WriteFixtures(const fs::path& root) {
  std::ofstream(root / "sprites/huge.png", std::ios::binary)
      << std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0\0\0\0\0", 33);
  std::vector<std::uint32_t> pixels(256 * 256, 0xff3080ffu);
  for (int i = 0; i < 256 * 32; ++i) pixels[i] = 0;  // a transparent band
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 256, 256, 32, 256 * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s || IMG_SavePNG(s, (root / "sprites/p.png").c_str()) != 0) std::abort();
  SDL_FreeSurface(s);
  std::ofstream wav(root / "sounds/s.wav", std::ios::binary);
  auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t samples = 480;
  wav << "RIFF";
  u32(36 + samples * 2);
  wav << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(48000), u32(96000), u16(2), u16(16);
  wav << "data";
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 48) * 600));
}

const fs::path& Root() {
  static const fs::path& root = *new fs::path([] {
    fs::path root = kestrune::fuzz::MakeTemporaryRoot({"sprites", "animations", "sounds", "input"});
    WriteFixtures(root);
    engine::Resources::SetRoot(root);
    return root;
  }());  // never destroyed: exit handlers may still read it
  return root;
}

void WriteParts(std::string_view input) { kestrune::fuzz::WriteParts(input, kSeparator, Root(), kFiles); }

template <class F>
void Try(F&& load) {
  try {
    load();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Root();
  WriteParts(std::string_view(reinterpret_cast<const char*>(data), size));
  engine::LogCapture quiet;
  Try([] { engine::Resources::Load<engine::Sprite>("sprites/f.sheet.json:a"); });
  Try([] { engine::Resources::Load<engine::Sprite>("sprites/f.sheet.json"); });
  Try([] { engine::Resources::Load<SpriteAnimation>("animations/f.json"); });
  Try([] { engine::Resources::Load<SoundDefinition>("sounds/f.json"); });
  Try([] { engine::ScriptedInputDevice::Load((Root() / "input/f.json").string()); });
  engine::Resources::ClearCache();
  return 0;
}
