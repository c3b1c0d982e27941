#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "presentation/localization/localization_data.h"

namespace kestrune {

// An argument of a formatted text: a key or plain text, or a number.
using LocalizationArg = std::variant<std::string, long long, double>;

struct LocalizationDataUtils {
  // False for a null or empty code, else whether the data has a table for it.
  static bool LanguageExists(const LocalizationData* data, std::string_view language);
  // False when the language does not exist, else whether its table holds the key.
  static bool ItemExists(const LocalizationData* data, std::string_view key, std::string_view language);

  // The text of key in language, never from another language. An empty key is returned as it
  // is; a missing language or key logs the warning "Language <code> not found" or "Item <key> not
  // found" and returns the key. With args the text is formatted ("{0}", "{1:00}" ...); with
  // localizeArgs each text argument is first replaced, in the caller's list, by its own lookup.
  // A text whose placeholders don't fit its arguments logs a warning and is returned unformatted.
  static std::string Get(const LocalizationData* data, std::string_view key, std::string_view language,
                         std::vector<LocalizationArg>* args = nullptr, bool localizeArgs = false);
};

}  // namespace kestrune
