/*
 * Loads the language list and the text table of each language from JSON. Faults in a file's outer
 * structure throw, while a bad pair is logged and dropped so that the rest stays usable. Both
 * loaders work alike: they check the shape, filter the pairs into two parallel lists, then call
 * AfterLoad with a callback that reports duplicate keys. LocalizationData::LoadAsset reads the
 * language files through asset references, so a file that throws costs only its own language.
 */
#include "presentation/localization/localization_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/files/authored_json.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/platform/log.h"

namespace kestrune {

namespace {

using json = nlohmann::json;

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte sets how many bytes follow and the smallest code point that needs this length.
    // An overlong form decodes below that minimum: 0xC0 0x80 gives 0, less than 0x80, and is
    // refused.
    int extra = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte must lie inside the text: a two-byte lead in the final position
    // has i + 1 == size and fails, so the loop below never reads past the end.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// What is wrong with an authored string, or empty when it is fine.
std::string StringFault(const std::string& s, std::size_t maxBytes, bool mayBeEmpty) {
  if (s.empty() && !mayBeEmpty) return "is empty";
  if (s.size() > maxBytes) return fmt::format("is {} bytes long (at most {})", s.size(), maxBytes);
  // NUL is valid UTF-8, so the test after this one would let it through.
  if (s.find('\0') != std::string::npos) return "holds a NUL character";
  if (!IsUtf8(s)) return "is not UTF-8 text";
  return {};
}

// The two parallel lists of a stored dictionary, each of at most maxCount entries.
template <class K, class V>
void ReadLists(const json& object, SerializedDict<K, V>& dict, std::size_t maxCount, engine::LoadContext& ctx) {
  // The caller's field name is kept because the steps below rename the field for their messages;
  // it is put back at the end.
  const std::string outer = ctx.field();
  engine::AuthoredJson::RequireObject(object, "{\"keys\": [...], \"values\": [...]}", ctx);
  engine::AuthoredJson::RefuseUnknownKeys(object, {"keys", "values"}, ctx);
  for (const char* name : {"keys", "values"}) {
    ctx.SetField(outer + "." + name);
    // Both lists are checked before either is read, since operator[] on a const JSON object
    // requires the key to exist.
    if (!object.contains(name)) ctx.Fail("is missing");
    if (object[name].is_array() && object[name].size() > maxCount)
      ctx.Fail(fmt::format("has {} entries (at most {})", object[name].size(), maxCount));
  }
  ctx.SetField(outer + ".keys");
  engine::FieldCodec<std::vector<K>>::Read(object["keys"], dict.keys, ctx);
  ctx.SetField(outer + ".values");
  engine::FieldCodec<std::vector<V>>::Read(object["values"], dict.values, ctx);
  ctx.SetField(outer);
}

// The index must be the pair's place in the file, not in the filtered lists, or the message points
// at the wrong entry.
void LogDuplicate(engine::LoadContext& ctx, const std::string& list, const std::string& key, std::size_t i) {
  ctx.SetField(fmt::format("{}.keys[{}]", list, i));
  engine::Log::Error(ctx.Describe(fmt::format("key '{}' is there twice; the first one is kept", key)));
}

}  // namespace

// The cast matters where char is signed: a byte above 0x7F would reach std::isalnum as a negative
// value, which is undefined.
bool LocalizationData::IsLanguageCode(std::string_view code) {
  if (code.empty() || code.size() > 16) return false;
  for (const char c : code)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

std::shared_ptr<LocalizationLanguageData> LocalizationLanguageData::LoadAsset(const std::string& path) {
  const json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RequireObject(file, "{\"items\": {...}, \"glyphs\": \"...\"}", ctx);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"items", "glyphs"}, ctx);
  auto data = std::make_shared<LocalizationLanguageData>();
  ctx.SetField("items");
  if (!file.contains("items")) ctx.Fail("is missing");
  // The lists are read into a temporary first, so a faulty pair never enters the returned table.
  SerializedDict<std::string, std::string> stored;
  ReadLists(file["items"], stored, kMaxItems, ctx);
  if (file.contains("glyphs")) {
    ctx.SetField("glyphs");
    engine::FieldCodec<std::string>::Read(file["glyphs"], data->glyphs, ctx);
  }
  // A bad pair is left out of both lists together, so the pairs after it stay matched.
  auto& items = data->itemsSerialized;
  // Turns a position among the kept pairs back into one in the file: if pair 1 of 0, 1, 2 is
  // dropped, this holds 0, 2, and a duplicate at kept position 1 is reported as keys[2].
  std::vector<std::size_t> fileIndex;  // of each kept pair
  // Lists of unequal length are paired up to the shorter one; the surplus entries are ignored
  // without a message.
  const std::size_t n = std::min(stored.keys.size(), stored.values.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The text is checked only when the key is fine, so the message names the first fault of the
    // pair.
    std::string fault = StringFault(stored.keys[i], kMaxKeyBytes, false);
    std::string field = fmt::format("items.keys[{}]", i);
    if (fault.empty()) {
      fault = StringFault(stored.values[i], kMaxTextBytes, true);
      field = fmt::format("items.values[{}]", i);
    }
    if (!fault.empty()) {
      ctx.SetField(field);
      engine::Log::Error(ctx.Describe(fmt::format("{}; the pair is left out", fault)));
      continue;
    }
    items.keys.push_back(std::move(stored.keys[i]));
    items.values.push_back(std::move(stored.values[i]));
    fileIndex.push_back(i);
  }
  // Has to come after the filtering, because the callback's index counts kept pairs.
  items.AfterLoad([&](const std::string& key, std::size_t i) { LogDuplicate(ctx, "items", key, fileIndex[i]); });
  return data;
}

std::shared_ptr<LocalizationData> LocalizationData::LoadAsset(const std::string& path) {
  const json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RequireObject(file, "{\"languages\": {...}}", ctx);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"languages"}, ctx);
  ctx.SetField("languages");
  if (!file.contains("languages")) ctx.Fail("is missing");
  const json& lists = file["languages"];
  engine::AuthoredJson::RequireObject(lists, "{\"keys\": [...], \"values\": [...]}", ctx);
  engine::AuthoredJson::RefuseUnknownKeys(lists, {"keys", "values"}, ctx);
  SerializedDict<std::string, std::string> codes;  // the values as asset paths, checked below
  // Both have to be arrays here, because the values are counted and indexed straight from the JSON
  // further down.
  for (const char* name : {"keys", "values"}) {
    ctx.SetField(std::string("languages.") + name);
    if (!lists.contains(name) || !lists[name].is_array()) ctx.Fail("expected a list");
    if (lists[name].size() > kMaxLanguages)
      ctx.Fail(fmt::format("has {} entries (at most {})", lists[name].size(), kMaxLanguages));
  }
  ctx.SetField("languages.keys");
  engine::FieldCodec<std::vector<std::string>>::Read(lists["keys"], codes.keys, ctx);

  auto data = std::make_shared<LocalizationData>();
  auto& languages = data->languagesSerialized;
  std::vector<std::size_t> fileIndex;  // of each kept pair
  const std::size_t n = std::min(codes.keys.size(), lists["values"].size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsLanguageCode(codes.keys[i])) {
      ctx.SetField(fmt::format("languages.keys[{}]", i));
      engine::Log::Error(ctx.Describe(fmt::format(
          "'{}' is not a language code (1-16 letters, digits, '-' or '_'); the language is left out",
          codes.keys[i])));
      continue;
    }
    ctx.SetField(fmt::format("languages.values[{}]", i));
    engine::AssetRef<LocalizationLanguageData> table;
    // Each value is decoded on its own inside the try, so one failure drops one language. The Fail
    // for an empty reference lands in the same handler, and its message already names the field.
    try {
      engine::FieldCodec<engine::AssetRef<LocalizationLanguageData>>::Read(lists["values"][i], table, ctx);
      if (!table) ctx.Fail("names no language table");
    } catch (const std::exception& e) {
      engine::Log::Error(fmt::format("{}; the language '{}' is left out", e.what(), codes.keys[i]));
      continue;
    }
    languages.keys.push_back(codes.keys[i]);
    // The shared pointer keeps the table alive with the data after the local reference is gone.
    languages.values.push_back(table.shared());
    fileIndex.push_back(i);
  }
  languages.AfterLoad(
      [&](const std::string& code, std::size_t i) { LogDuplicate(ctx, "languages", code, fileIndex[i]); });
  return data;
}

}  // namespace kestrune
