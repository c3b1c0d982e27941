#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "presentation/localization/serialized_dict.h"

namespace kestrune {

// The texts of one language by key, and the characters its font must hold (authored with the
// language for the font tools; the game reads it nowhere).
struct LocalizationLanguageData {
  SerializedDict<std::string, std::string> itemsSerialized;
  std::string glyphs;  // UTF-8

  const std::map<std::string, std::string, std::less<>>& items() const { return itemsSerialized.dictionary; }

  // Caps on authored tables, far above any real one.
  static constexpr std::size_t kMaxTextBytes = 64u << 10;
  static constexpr std::size_t kMaxKeyBytes = 256;
  static constexpr std::size_t kMaxItems = 10000;

  // {"items": {"keys": [...], "values": [...]}, "glyphs": "..."}. A pair whose key or text is
  // empty (keys only), too long, holds a NUL or is not UTF-8, and a key met twice, are logged as
  // errors naming the file and field and left out; the rest of the table is used. A file that
  // can't be read at all throws.
  static std::shared_ptr<LocalizationLanguageData> LoadAsset(const std::string& path);
};

// The language tables by language code ("en", "de" ...).
struct LocalizationData {
  SerializedDict<std::string, std::shared_ptr<LocalizationLanguageData>> languagesSerialized;

  const std::map<std::string, std::shared_ptr<LocalizationLanguageData>, std::less<>>& languages() const {
    return languagesSerialized.dictionary;
  }

  static constexpr std::size_t kMaxLanguages = 256;
  // 1-16 letters, digits, "-" or "_" ("en", "pt-BR").
  static bool IsLanguageCode(std::string_view code);

  // {"languages": {"keys": ["en", ...], "values": [{"asset": "localization/en.json"}, ...]}}.
  // A code that is not 1-16 letters, digits, "-" or "_", a code met twice and a language file
  // that can't be read are logged as errors naming the file and field and left out, so the game
  // still starts and shows the fallback or the keys.
  static std::shared_ptr<LocalizationData> LoadAsset(const std::string& path);
};

}  // namespace kestrune
