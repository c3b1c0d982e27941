/*
 * Looks up texts by language and key and fills in their arguments. The public functions find the
 * language through Table; Get then finds the item and, when arguments are given, passes the text
 * to Formatted, which converts it with CompositeToFmt and runs fmt. Failures on this path log a
 * warning and still return something to show: the key or the unformatted text.
 */
#include "presentation/localization/localization_data_utils.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/platform/log.h"
#include "presentation/localization/composite_format.h"

namespace kestrune {

namespace {

// The pointer belongs to the data and is valid only as long as the data keeps the table.
const LocalizationLanguageData* Table(const LocalizationData* data, std::string_view language) {
  if (!data || language.empty()) return nullptr;
  const auto found = data->languages().find(language);
  return found == data->languages().end() ? nullptr : found->second.get();
}

std::string Formatted(std::string_view key, const std::string& text, const std::vector<LocalizationArg>& args) {
  const std::optional<std::string> format = CompositeToFmt(text);
  if (!format) {
    engine::Log::Warning(fmt::format("Item {} has a placeholder that can't be read: {}", key, text));
    return text;
  }
  // The number and types of the arguments are known only at run time, hence the dynamic store.
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const LocalizationArg& arg : args) std::visit([&](const auto& value) { store.push_back(value); }, arg);
  try {
    // A placeholder without an argument throws here, such as "{2}" with two arguments.
    return fmt::vformat(*format, store);
  } catch (const fmt::format_error& e) {
    engine::Log::Warning(
        fmt::format("Item {} does not fit its {} argument(s) ({}): {}", key, args.size(), e.what(), text));
    return text;
  }
}

}  // namespace

bool LocalizationDataUtils::LanguageExists(const LocalizationData* data, std::string_view language) {
  return Table(data, language) != nullptr;
}

bool LocalizationDataUtils::ItemExists(const LocalizationData* data, std::string_view key,
                                       std::string_view language) {
  const LocalizationLanguageData* table = Table(data, language);
  return table && table->items().contains(key);
}

std::string LocalizationDataUtils::Get(const LocalizationData* data, std::string_view key, std::string_view language,
                                       std::vector<LocalizationArg>* args, bool localizeArgs) {
  if (key.empty()) return std::string(key);
  const LocalizationLanguageData* table = Table(data, language);
  if (!table) {
    engine::Log::Warning(fmt::format("Language {} not found", language));
    return std::string(key);
  }
  const auto item = table->items().find(key);
  if (item == table->items().end()) {
    engine::Log::Warning(fmt::format("Item {} not found", key));
    return std::string(key);
  }
  // Without arguments the text skips formatting, so a "{{" in it stays doubled.
  if (!args) return item->second;
  // The inner Get passes no arguments, so placeholders inside a localized argument stay unfilled.
  // The caller's list now holds the translations: reusing it with localizeArgs would look those up
  // as keys.
  if (localizeArgs)
    for (LocalizationArg& arg : *args)
      if (auto* text = std::get_if<std::string>(&arg)) *text = Get(data, *text, language);
  return Formatted(key, item->second, *args);
}

}  // namespace kestrune
