#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/resources.h"
#include "engine/ui/text/glyph_atlas.h"

namespace kestrune::engine {

// A TTF font asset: a small JSON file naming the font files,
//   { "file": "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
//     "boldFile": "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf" }
// A path starting with "/" is a system font and must lie below /usr/share/fonts (Debian's font
// packages, installed by scripts/install-deps); any other path is below the asset folder.
// "boldFile" is optional: without it bold text is the regular face made bolder. Each face and
// pixel size gets its own glyph atlas on first use.
class Font {
 public:
  static constexpr int kMinPixelSize = 1, kMaxPixelSize = 256;
  static constexpr const char* kSystemFontFolder = "/usr/share/fonts";

  // Throws naming the asset and the field for a missing file, a file that is not a font, or a
  // path outside the font folders.
  static std::shared_ptr<Font> LoadAsset(const std::string& path);
  // The atlas of both faces at a size, clamped to kMinPixelSize..kMaxPixelSize.
  GlyphAtlas& Atlas(int pixelSize);
  const std::string& name() const { return name_; }

 private:
  struct Size {
    int pixelSize;
    std::unique_ptr<GlyphAtlas> atlas;
  };

  std::string name_;  // the asset path, for messages
  std::filesystem::path regular_, bold_;
  std::vector<Size> sizes_;
};

using FontRef = AssetRef<Font>;

}  // namespace kestrune::engine
