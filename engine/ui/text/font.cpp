/*
 * Loads a font asset from JSON and opens its faces when a pixel size is first needed. Loading
 * resolves each path and opens the file once as a probe, but keeps only the path. Atlas then opens
 * a regular and a bold face per size and hands both to a GlyphAtlas, which closes them when it is
 * destroyed.
 */
#include "engine/ui/text/font.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/platform/regular_file.h"

namespace kestrune::engine {

namespace {
void EnsureTtf() {
  // TTF_Init counts its calls, so the check avoids adding a start for every font opened.
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(fmt::format("Can't start the font renderer: {}", TTF_GetError()));
}

// Opened by the rule for every file the game reads (a regular file, opened without blocking);
// the face keeps the stream open while it lives. Throws with the reason.
TTF_Font* OpenFace(const std::filesystem::path& file, int pixelSize) {
  std::FILE* stream = RegularFile::OpenForReading(file).ReleaseToStream();
  // SDL_TRUE makes SDL close the stream along with the source, so it is closed by hand only when
  // no source was made.
  SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
  if (!source) {
    std::fclose(stream);
    throw std::runtime_error(SDL_GetError());
  }
  // With freesrc set, SDL_ttf frees the source on failure too; closing it again here would be a
  // double free.
  TTF_Font* face = TTF_OpenFontRW(source, /*freesrc=*/1, pixelSize);
  if (!face) throw std::runtime_error(TTF_GetError());
  return face;
}

// The font file a field names, checked to be a font.
std::filesystem::path FontFile(const nlohmann::json& file, const char* field, LoadContext& ctx) {
  ctx.SetField(field);
  // The order matters: indexing a const JSON object by a missing key is undefined. Fail must not
  // return, since the next line reads the field as a string.
  if (!file.contains(field) || !file[field].is_string() || file[field].get<std::string>().empty())
    ctx.Fail("expected the path of a TTF file");
  const std::string named = file[field].get<std::string>();
  std::filesystem::path resolved;
  if (named.front() == '/') {
    // Normalised, so "/usr/share/fonts/../../etc/x" can't leave the folder.
    resolved = std::filesystem::path(named).lexically_normal();
    // The added slash ends the match at a folder boundary, so "/usr/share/fonts-extra/a.ttf" is
    // refused.
    if (resolved.string().rfind(std::string(Font::kSystemFontFolder) + "/", 0) != 0)
      ctx.Fail(fmt::format("{} is not below {}", named, Font::kSystemFontFolder));
  } else {
    try {
      resolved = Resources::Resolve(named);
    } catch (const std::exception& e) {
      ctx.Fail(e.what());
    }
  }
  // With an error code the check returns false instead of throwing, so an unreadable folder also
  // ends in the message below.
  std::error_code error;
  if (!std::filesystem::is_regular_file(resolved, error))
    ctx.Fail(fmt::format("no font file {} (system fonts come with scripts/install-deps)", named));
  EnsureTtf();
  TTF_Font* probe = nullptr;
  try {
    probe = OpenFace(resolved, 16);
  } catch (const std::exception& e) {
    ctx.Fail(fmt::format("{} is not a font: {}", named, e.what()));
  }
  TTF_CloseFont(probe);
  return resolved;
}
}  // namespace

std::shared_ptr<Font> Font::LoadAsset(const std::string& path) {
  const nlohmann::json file = AuthoredJson::Parse(path);
  LoadContext ctx(path);
  AuthoredJson::RequireObject(file, "a font: {\"file\": path}", ctx);
  AuthoredJson::RefuseUnknownKeys(file, {"file", "boldFile"}, ctx);
  auto font = std::make_shared<Font>();
  font->name_ = path;
  font->regular_ = FontFile(file, "file", ctx);
  // A boldFile that is present but wrong fails the load; only a missing key falls back to the
  // regular face.
  if (file.contains("boldFile")) font->bold_ = FontFile(file, "boldFile", ctx);
  return font;
}

// Clamping comes before the search, so sizes 300 and 256 share one atlas. The returned reference
// survives later growth of sizes_, because each atlas sits behind its own pointer.
GlyphAtlas& Font::Atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  for (Size& size : sizes_)
    if (size.pixelSize == pixelSize) return *size.atlas;
  EnsureTtf();
  // The files were fonts when the asset loaded; they may have gone since.
  auto open = [&](const std::filesystem::path& file) {
    TTF_Font* face = nullptr;
    try {
      face = OpenFace(file, pixelSize);
    } catch (const std::exception& e) {
      throw std::runtime_error(
          fmt::format("Can't open the font {} ({}): {}", name_, file.string(), e.what()));
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    return face;
  };
  TTF_Font* regular = open(regular_);
  TTF_Font* bold = nullptr;
  try {
    // The regular file is opened a second time when there is no bold one: the style set below
    // belongs to the face, and the atlas closes both faces separately.
    bold = open(bold_.empty() ? regular_ : bold_);
  } catch (...) {
    // No atlas owns the regular face yet, so it would leak if the bold one can't be opened.
    TTF_CloseFont(regular);
    throw;
  }
  if (bold_.empty()) TTF_SetFontStyle(bold, TTF_STYLE_BOLD);
  sizes_.push_back({pixelSize, std::make_unique<GlyphAtlas>(regular, bold)});
  return *sizes_.back().atlas;
}

}  // namespace kestrune::engine
