/*
 * Turns language codes into SystemLanguage values and picks the user's language from SDL's
 * preferred locales. The lookup lowercases a code and searches a table of two-letter codes, with
 * Korean tested beside it. ReadSystemLanguage feeds it one locale at a time, in SDL's order, and
 * stops at the first code it knows.
 */
#include "engine/platform/system_language.h"

#include <SDL.h>

#include <cctype>
#include <string>

namespace kestrune::engine {

namespace {
struct CodeLanguage {
  std::string_view code;
  SystemLanguage language;
};
constexpr std::array<CodeLanguage, 21> kCodes{{
    {"en", SystemLanguage::English},  {"de", SystemLanguage::German},    {"fr", SystemLanguage::French},
    {"es", SystemLanguage::Spanish},  {"it", SystemLanguage::Italian},   {"nl", SystemLanguage::Dutch},
    {"pt", SystemLanguage::Portuguese}, {"sv", SystemLanguage::Swedish}, {"da", SystemLanguage::Danish},
    {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
    {"fi", SystemLanguage::Finnish},  {"pl", SystemLanguage::Polish},    {"cs", SystemLanguage::Czech},
    {"tr", SystemLanguage::Turkish},  {"el", SystemLanguage::Greek},     {"ru", SystemLanguage::Russian},
    {"uk", SystemLanguage::Ukrainian}, {"ja", SystemLanguage::Japanese}, {"zh", SystemLanguage::Chinese},
}};
}  // namespace

SystemLanguage SystemLanguageFromCode(std::string_view code) {
  // No known code is longer than two letters, so this only spares copying long input.
  if (code.size() > 8) return SystemLanguage::Unknown;
  std::string lower;
  for (const char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "ko") return SystemLanguage::Korean;
  for (const CodeLanguage& entry : kCodes)
    if (entry.code == lower) return entry.language;
  return SystemLanguage::Unknown;
}

SystemLanguage Device::ReadSystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return SystemLanguage::Unknown;
  SystemLanguage found = SystemLanguage::Unknown;
  // SDL ends the array with an entry whose language is null. The country is not looked at: "pt"
  // with "BR" gives Portuguese.
  for (const SDL_Locale* l = locales; l->language && found == SystemLanguage::Unknown; ++l)
    found = SystemLanguageFromCode(l->language);
  // The array and its strings are one allocation, so no pointer into it may be used after this.
  SDL_free(locales);
  return found;
}

}  // namespace kestrune::engine
