// Feeds arbitrary bytes to the readers of the language tables, fonts, curves and fluid settings:
// the parts of an input, separated by a line "===", become a language list (whose entries may
// name the language table), a language table, a default-language table, a font, a font list
// (which may name the font), a curve, a fluid's settings and a fluid's sideways settings, and
// each is loaded. The only acceptable failure is an exception; crashes, sanitizer reports, hangs
// and blow-ups are found.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/files/animation_curve.h"
#include "engine/core/files/resources.h"
#include "engine/platform/log.h"
#include "engine/ui/text/font.h"
#include "lines/fluid/fluid_1d_simulation_settings.h"
#include "lines/sideways/normal_physics_line_simulation_settings.h"
#include "presentation/localization/default_languages.h"
#include "presentation/localization/localization_data.h"
#include "presentation/localization/localized_fonts.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrune;

constexpr std::string_view kSeparator = "\n===\n";
const char* const kFiles[] = {"localization/f.json",     "localization/f.en.json", "localization/f.defaults.json",
                              "fonts/f.json",            "localization/f.fonts.json", "curves/f.json",
                              "fluids/f.json",           "fluids/f.sideways.json"};

const fs::path& Root() {
  static const fs::path& root = *new fs::path([] {
    fs::path root = kestrune::fuzz::MakeTemporaryRoot({"localization", "fonts", "curves", "fluids"});
    // A file that a font may name and that is no font.
    std::ofstream(root / "fonts/junk.ttf", std::ios::binary) << std::string_view("\0\1\0\0junk", 8);
    engine::Resources::SetRoot(root);
    return root;
  }());  // never destroyed: exit handlers may still read it
  return root;
}

template <class F>
void Try(F&& load) {
  try {
    load();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kestrune::fuzz::WriteParts(std::string_view(reinterpret_cast<const char*>(data), size), kSeparator, Root(), kFiles);
  engine::LogCapture quiet;
  Try([] { engine::Resources::Load<LocalizationData>("localization/f.json"); });
  Try([] { engine::Resources::Load<LocalizationLanguageData>("localization/f.en.json"); });
  Try([] { engine::Resources::Load<DefaultLanguages>("localization/f.defaults.json"); });
  Try([] { engine::Resources::Load<engine::Font>("fonts/f.json"); });
  Try([] { engine::Resources::Load<LocalizedFonts>("localization/f.fonts.json"); });
  Try([] { engine::Resources::Load<engine::AnimationCurve>("curves/f.json"); });
  Try([] { engine::Resources::Load<Fluid1DSimulationSettingsAsset>("fluids/f.json"); });
  Try([] { engine::Resources::Load<NormalPhysicsLineSimulationSettingsAsset>("fluids/f.sideways.json"); });
  engine::Resources::ClearCache();
  return 0;
}
