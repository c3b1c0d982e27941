/*
 * Turns authored JSON into trees and gives readers their checks on keys and shape. Parse, ParseIn
 * and ParseFile differ in where the text comes from and end in ParseText, unless Parse finds a
 * tree already decoded. Errors from reading or parsing text are rethrown as AssetFileError with
 * the file described; the checks report through the caller's context.
 */
#include "engine/core/files/authored_json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/platform/json_text.h"

namespace kestrune::engine {

nlohmann::json AuthoredJson::ParseText(const std::string& text, const std::string& file) {
  try {
    return ParseJsonText(text, LoadContext::kMaxFileDepth, kMaxValues, DuplicateKeys::Refuse);
  } catch (const std::exception& e) {
    throw AssetFileError(LoadContext(file).Describe(e.what()));
  }
}

nlohmann::json AuthoredJson::Parse(const std::string& assetPath) {
  // The tree is moved out, so any other holder of this pointer would find it emptied.
  if (auto decoded = Resources::TakePrefetched<nlohmann::json>(assetPath)) return std::move(*decoded);
  return ParseIn(Resources::root(), assetPath);
}

nlohmann::json AuthoredJson::ParseIn(const std::filesystem::path& root, const std::string& assetPath) {
  std::string text;
  try {
    text = Resources::ReadTextIn(root, assetPath);
  } catch (const std::exception& e) {
    throw AssetFileError(LoadContext(assetPath).Describe(e.what()));
  }
  // Outside the try, because ParseText already describes its own errors.
  return ParseText(text, assetPath);
}

nlohmann::json AuthoredJson::ParseFile(const std::string& filePath) {
  std::string text;
  try {
    text = Resources::ReadFileText(filePath, Resources::kMaxFileBytes);
  } catch (const std::exception& e) {
    throw AssetFileError(LoadContext(filePath).Describe(e.what()));
  }
  return ParseText(text, filePath);
}

void AuthoredJson::RefuseUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                                     LoadContext& ctx) {
  // Anything but an object passes silently, so callers that need one call RequireObject first.
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (std::string_view k : known) found = found || it.key() == k;
    if (found) continue;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    const std::string outer = ctx.field();
    // The outer field is not put back, since Fail throws.
    ctx.SetField(outer.empty() ? it.key() : outer + "." + it.key());
    ctx.Fail(fmt::format("unknown key '{}' (known: {})", it.key(), list.empty() ? "none" : list));
  }
}

void AuthoredJson::RequireObject(const nlohmann::json& value, const char* shape, LoadContext& ctx) {
  if (!value.is_object()) ctx.Fail(fmt::format("expected an object {}", shape));
}

}  // namespace kestrune::engine
