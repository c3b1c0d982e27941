/*
 * Loads the table that maps device languages to game languages and answers lookups in it.
 * LoadAsset checks the codes while reading, so GetDefaultLanguage can return entries of a loaded
 * table without checking them again. The lookup goes from the matching entry to the table's
 * default, and to a built-in "en" when there is no table.
 */
#include "presentation/localization/default_languages.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/files/authored_json.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"
#include "presentation/localization/localization_data.h"

namespace kestrune {

namespace {
// Codes as the language tables take them: 1-16 letters, digits, "-" or "_".
void CheckCode(const std::string& code, engine::LoadContext& ctx) {
  if (!LocalizationData::IsLanguageCode(code)) ctx.Fail(fmt::format("'{}' is not a language code (1-16 letters, digits, '-' or '_')", code));
}
}  // namespace

void DefaultLanguage::DescribeFields(engine::FieldSet<DefaultLanguage>& f) {
  f.Add("systemLanguage", &DefaultLanguage::systemLanguage)
      .Add("localizationLanguage", &DefaultLanguage::localizationLanguage);
}

std::shared_ptr<DefaultLanguages> DefaultLanguages::LoadAsset(const std::string& path) {
  const nlohmann::json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RequireObject(file, "{\"defaultLanguage\": ..., \"defaultLanguages\": [...]}", ctx);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"defaultLanguage", "defaultLanguages"}, ctx);
  auto table = std::make_shared<DefaultLanguages>();
  // Both keys are optional: a missing one leaves the member's initial value, "en" or an empty
  // list.
  if (file.contains("defaultLanguage")) {
    ctx.SetField("defaultLanguage");
    engine::FieldCodec<std::string>::Read(file["defaultLanguage"], table->defaultLanguage, ctx);
    CheckCode(table->defaultLanguage, ctx);
  }
  if (file.contains("defaultLanguages")) {
    ctx.SetField("defaultLanguages");
    const nlohmann::json& list = file["defaultLanguages"];
    // The count is checked before decoding, so an oversized list is refused without building its
    // entries. A value that is no array is left to the codec.
    if (list.is_array() && list.size() > kMaxEntries)
      ctx.Fail(fmt::format("has {} entries (at most {})", list.size(), kMaxEntries));
    engine::FieldCodec<std::vector<DefaultLanguage>>::Read(list, table->defaultLanguages, ctx);
    for (std::size_t i = 0; i < table->defaultLanguages.size(); ++i) {
      // The field is set before the check so that a failure names the entry's index.
      ctx.SetField(fmt::format("defaultLanguages[{}].localizationLanguage", i));
      CheckCode(table->defaultLanguages[i].localizationLanguage, ctx);
    }
  }
  return table;
}

// The result refers into the table or to the static string, so the table must outlive its use.
const std::string& DefaultLanguagesUtils::GetDefaultLanguage(const DefaultLanguages* table,
                                                             engine::SystemLanguage systemLanguage) {
  static const std::string kEnglish = "en";
  if (!table) return kEnglish;
  for (const DefaultLanguage& entry : table->defaultLanguages)
    if (entry.systemLanguage == systemLanguage) return entry.localizationLanguage;
  return table->defaultLanguage;
}

}  // namespace kestrune
