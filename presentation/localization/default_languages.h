#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/platform/system_language.h"

namespace kestrune {

// The game's language for one system language.
struct DefaultLanguage {
  engine::SystemLanguage systemLanguage = engine::SystemLanguage::Unknown;
  std::string localizationLanguage;  // a language code of the tables
  static void DescribeFields(engine::FieldSet<DefaultLanguage>& f);
};

// Which language the game starts in on a device that has none stored.
struct DefaultLanguages {
  std::string defaultLanguage = "en";
  std::vector<DefaultLanguage> defaultLanguages;

  static constexpr std::size_t kMaxEntries = 256;
  // {"defaultLanguage": "en", "defaultLanguages": [{"systemLanguage": "German",
  // "localizationLanguage": "de"}, ...]}; a bad value throws an error naming file and field.
  static std::shared_ptr<DefaultLanguages> LoadAsset(const std::string& path);
};

struct DefaultLanguagesUtils {
  // The language of the first entry for systemLanguage, in list order; else defaultLanguage
  // ("en" when no table is given).
  static const std::string& GetDefaultLanguage(const DefaultLanguages* defaultLanguages,
                                               engine::SystemLanguage systemLanguage);
};

}  // namespace kestrune
