/*
 * Loads a set of fonts with overrides for single languages and picks the font for a language.
 * LoadAsset refuses the whole file when an override has a malformed language code, unlike the
 * language tables, which drop only the bad entry. FontLocalization makes such a set available to
 * scenes through its fonts field.
 */
#include "presentation/localization/localized_fonts.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/files/authored_json.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"
#include "presentation/localization/localization_data.h"

namespace kestrune {

void LocalizedFont::DescribeFields(engine::FieldSet<LocalizedFont>& f) { f.Add("textFont", &LocalizedFont::textFont); }

void LocalizedFontOverride::DescribeFields(engine::FieldSet<LocalizedFontOverride>& f) {
  f.Add("language", &LocalizedFontOverride::language).Add("font", &LocalizedFontOverride::font);
}

std::shared_ptr<LocalizedFonts> LocalizedFonts::LoadAsset(const std::string& path) {
  const nlohmann::json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RequireObject(file, "{\"defaultFont\": ..., \"customFonts\": [...]}", ctx);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"defaultFont", "customFonts"}, ctx);
  auto fonts = std::make_shared<LocalizedFonts>();
  // Both keys are optional; a missing one leaves the default-constructed font or an empty override
  // list.
  if (file.contains("defaultFont")) {
    ctx.SetField("defaultFont");
    engine::FieldCodec<LocalizedFont>::Read(file["defaultFont"], fonts->defaultFont, ctx);
  }
  if (file.contains("customFonts")) {
    ctx.SetField("customFonts");
    const nlohmann::json& list = file["customFonts"];
    // Too many entries are refused before any of them is decoded.
    if (list.is_array() && list.size() > kMaxEntries)
      ctx.Fail(fmt::format("has {} entries (at most {})", list.size(), kMaxEntries));
    engine::FieldCodec<std::vector<LocalizedFontOverride>>::Read(list, fonts->customFonts, ctx);
    for (std::size_t i = 0; i < fonts->customFonts.size(); ++i)
      if (!LocalizationData::IsLanguageCode(fonts->customFonts[i].language)) {
        // Fail ends the load at the first bad code, and the index set here tells which entry it
        // was.
        ctx.SetField(fmt::format("customFonts[{}].language", i));
        ctx.Fail(fmt::format("'{}' is not a language code", fonts->customFonts[i].language));
      }
  }
  return fonts;
}

// Codes are compared exactly, so an override for "pt" does not serve "pt-BR", which gets the
// default font. The first of several entries for a language wins. The returned reference points
// into fonts, which must outlive it.
const engine::FontRef& LocalizedFontsUtils::GetFont(const LocalizedFonts& fonts, const std::string& language) {
  for (const LocalizedFontOverride& entry : fonts.customFonts)
    if (entry.language == language) return entry.font.textFont;
  return fonts.defaultFont.textFont;
}

void FontLocalization::DescribeFields(engine::FieldSet<FontLocalization>& f) { f.Add("fonts", &FontLocalization::fonts); }

// Emits the function that RegisterLocalizationComponents calls for this type.
template void engine::ComponentRegistry::Register<FontLocalization>();

}  // namespace kestrune
