#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace kestrune::engine {

class LoadContext;

// The one strict reader of authored JSON files (scenes, templates and every asset kind): the
// text is refused, in its one parse, when it holds a NUL byte, nests deeper than
// LoadContext::kMaxFileDepth levels, holds more than kMaxValues values, writes a key twice in
// one object (the tree would keep only the last value) or is larger than
// Resources::kMaxFileBytes; every error is an AssetFileError naming the file. A reader then
// names the keys it knows with RefuseUnknownKeys, so a misspelt key is an error instead of a
// value silently left at its default.
namespace AuthoredJson {
// Values in one file (a value costs tens of bytes once parsed, so this bounds the tree).
inline constexpr std::size_t kMaxValues = 2'000'000;

// A file below the asset folder ("sounds/step.json"); the tree a scene load parsed ahead on a
// worker when one waits (Resources::TakePrefetched).
nlohmann::json Parse(const std::string& assetPath);
// The file read and parsed below a folder named as is; a worker may call it.
nlohmann::json ParseIn(const std::filesystem::path& root, const std::string& assetPath);
// A file named as is, outside the asset folder (a path from the command line).
nlohmann::json ParseFile(const std::string& filePath);
// Text already read; `file` names it in errors.
nlohmann::json ParseText(const std::string& text, const std::string& file);

// Throws ctx.Fail for a key of `object` that is not in `known`, naming the key below the
// current field ("frames[2].skipFrame") and the keys the object may have.
void RefuseUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known, LoadContext& ctx);
// The same check on an object that must be a JSON object: anything else fails with `shape`.
void RequireObject(const nlohmann::json& value, const char* shape, LoadContext& ctx);
}  // namespace AuthoredJson

}  // namespace kestrune::engine
