#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "engine/ui/text/font.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The font a language's texts are drawn with.
struct LocalizedFont {
  engine::FontRef textFont;
  static void DescribeFields(engine::FieldSet<LocalizedFont>& f);
};

struct LocalizedFontOverride {
  std::string language;  // a language code of the tables
  LocalizedFont font;
  static void DescribeFields(engine::FieldSet<LocalizedFontOverride>& f);
};

// Which font each language's texts use: its own where listed, else the default.
struct LocalizedFonts {
  LocalizedFont defaultFont;
  std::vector<LocalizedFontOverride> customFonts;
  static constexpr std::size_t kMaxEntries = 256;
  // {"defaultFont": {"textFont": {"asset": "fonts/quicksand.json"}},
  //  "customFonts": [{"language": "el", "font": {"textFont": {"asset": "fonts/noto_sans.json"}}}]};
  // a bad value throws an error naming file and field.
  static std::shared_ptr<LocalizedFonts> LoadAsset(const std::string& path);
};

struct LocalizedFontsUtils {
  // The font of the first custom entry for the language (compared as written), else the default's.
  static const engine::FontRef& GetFont(const LocalizedFonts& fonts, const std::string& language);
};

// The fonts the localized texts use (the first enabled one counts).
class FontLocalization : public AutoSystemData<FontLocalization> {
  KESTRUNE_COMPONENT(FontLocalization, AutoSystemData<FontLocalization>)

 public:
  static void DescribeFields(engine::FieldSet<FontLocalization>& f);
  engine::AssetRef<LocalizedFonts> fonts;
};

// The text package's font-style bits (engine::Text::fontStyle): 4 is underline.
struct TextStyleUtils {
  static constexpr int kUnderline = 4;
  static int SetUnderlined(int style, bool underlined) {
    return underlined ? style | kUnderline : style & ~kUnderline;
  }
};

}  // namespace kestrune
