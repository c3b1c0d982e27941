/*
 * Builds sprites, rectangles of a shared texture with a pivot and a scale, from authored JSON or
 * directly from code. A path without a colon loads a single-sprite file; 'file:name' loads the
 * sheet and picks one entry. Both ways read the texture first, then pass through FromJson to
 * Sprite::Create, which makes the final checks. A LoadContext carries the file and current field
 * for error messages, and the code relies on its Fail not returning.
 */
#include "engine/render/sprite.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"

namespace kestrune::engine {

namespace {
using json = nlohmann::json;

// A number as the sprite will hold it: a float within [min, max] (checked after the
// conversion, so a tiny double that becomes a denormal or zero float is refused too).
float ReadFloat(const json& v, double min, double max, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail(fmt::format("expected a number from {} to {}", min, max));
  const float f = v.get<float>();
  // Infinity, NaN and denormals fail the first test, while an exact zero goes on to the range
  // check.
  if (!(std::isnormal(f) || f == 0) || !(f >= min && f <= max))
    ctx.Fail(fmt::format("{} is out of range [{}, {}]", v.dump(), min, max));
  return f;
}

// Reads a list of exactly N numbers, or returns the fallback when the key is absent. With N = 2
// the last two components keep the fallback's values. The field name is extended while reading, as
// in 'sprites[3].rect', and put back afterwards so the next key doesn't build on it.
template <int N>
glm::vec4 ReadNumbers(const json& object, const char* key, double min, double max, glm::vec4 fallback,
                      LoadContext& ctx) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  const std::string outer = ctx.field();
  ctx.SetField(outer.empty() ? key : outer + "." + key);
  if (!it->is_array() || it->size() != N) ctx.Fail(fmt::format("expected a list of {} numbers", N));
  glm::vec4 out = fallback;
  for (int i = 0; i < N; ++i) out[i] = ReadFloat((*it)[i], min, max, ctx);
  ctx.SetField(outer);
  return out;
}

float ReadPixelsPerUnit(const json& object, float fallback, LoadContext& ctx) {
  auto it = object.find("pixelsPerUnit");
  if (it == object.end()) return fallback;
  const std::string outer = ctx.field();
  ctx.SetField(outer.empty() ? "pixelsPerUnit" : outer + ".pixelsPerUnit");
  const float ppu = ReadFloat(*it, Sprite::kMinPixelsPerUnit, Sprite::kMaxPixelsPerUnit, ctx);
  ctx.SetField(outer);
  return ppu;
}

// `area` sums the pixels of a sheet's cells: each cell's pixels are scanned once for visibility,
// so the sum bounds the time a sheet takes to load.
std::shared_ptr<Sprite> FromJson(const json& object, const std::shared_ptr<Texture>& texture, float pixelsPerUnit,
                                 LoadContext& ctx, double* area = nullptr) {
  const float side = static_cast<float>(Texture::kMaxSide);
  const glm::vec4 rect = ReadNumbers<4>(object, "rect", 0, side, {0, 0, 0, 0}, ctx);
  if (area) {
    // A rectangle of zero width and height stands for the whole texture, so it must count in full:
    // two such cells of a 1024 x 1024 image add 2,097,152 pixels. The limit is checked before
    // Create scans the cell.
    const bool whole = rect.z == 0 && rect.w == 0;
    *area += whole ? static_cast<double>(texture->width()) * texture->height() : static_cast<double>(rect.z) * rect.w;
    if (*area > Sprite::kMaxSheetPixels)
      ctx.Fail(fmt::format("the sheet's cells cover more than {} pixels in all", Sprite::kMaxSheetPixels));
  }
  const glm::vec4 pivot = ReadNumbers<2>(object, "pivot", -Sprite::kMaxPivot, Sprite::kMaxPivot, {0.5f, 0.5f, 0, 0}, ctx);
  const float ppu = ReadPixelsPerUnit(object, pixelsPerUnit, ctx);
  try {
    return Sprite::Create(texture, rect, {pivot.x, pivot.y}, ppu);
  } catch (const std::exception& e) {
    // Reports what Create refused with the context of the authored file.
    ctx.Fail(e.what());
  }
}

std::shared_ptr<Texture> ReadTexture(const json& file, LoadContext& ctx) {
  ctx.SetField("texture");
  // Presence is tested first because indexing a const JSON object with a missing key is undefined.
  if (!file.contains("texture") || !file["texture"].is_string()) ctx.Fail("must name a PNG file");
  const std::string path = file["texture"].get<std::string>();
  FilterMode filter = FilterMode::Bilinear;
  if (file.contains("filter")) {
    ctx.SetField("filter");
    const json& f = file["filter"];
    // A value that isn't a string compares unequal to both names and is refused as well.
    if (f == "Point")
      filter = FilterMode::Point;
    else if (f != "Bilinear")
      ctx.Fail("must be Point or Bilinear");
  }
  ctx.SetField("texture");
  // Shared with every sprite of the same image through the resource cache.
  try {
    if (auto cached = Resources::FindCached(typeid(Texture), path)) return std::static_pointer_cast<Texture>(cached);
    auto texture = Texture::LoadAsset(path);
    if (filter == FilterMode::Point) texture->SetFilter(FilterMode::Point);
    Resources::Cache(typeid(Texture), path, texture);
    ctx.SetField("");
    return texture;
  } catch (const std::exception& e) {
    ctx.Fail(e.what());
  }
}

// A sheet file read once: its sprites by name, so that loading all of a sheet's sprites one by
// one costs one read of the file, not one per sprite.
struct SpriteSheet {
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;

  static std::shared_ptr<SpriteSheet> LoadAsset(const std::string& path) {
    const json file = AuthoredJson::Parse(path);
    LoadContext ctx(path);
    AuthoredJson::RequireObject(file, "{\"texture\", \"pixelsPerUnit\", \"sprites\": [...]}", ctx);
    // A file with neither a sprite list nor the sheet ending is probably a single sprite addressed
    // with a colon, so this says so before the unknown-key check could give a vaguer error.
    if (!file.contains("sprites") && !path.ends_with(".sheet.json"))
      ctx.Fail("is a single sprite file, not a sheet: name it without ':'");
    AuthoredJson::RefuseUnknownKeys(file, {"texture", "pixelsPerUnit", "filter", "sprites"}, ctx);
    const auto texture = ReadTexture(file, ctx);
    // The sheet's scale is the default for its entries, each of which may set its own; without
    // either it is 100.
    const float sheetPixelsPerUnit = ReadPixelsPerUnit(file, 100, ctx);
    ctx.SetField("sprites");
    if (!file.contains("sprites") || !file["sprites"].is_array()) ctx.Fail("must be a list");
    const json& list = file["sprites"];
    if (list.size() > Sprite::kMaxSheetSprites)
      ctx.Fail(fmt::format("{} sprites, at most {} are allowed", list.size(), Sprite::kMaxSheetSprites));
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->sprites.reserve(list.size());
    // Runs across the entries, so many overlapping cells count each time.
    double area = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      ctx.SetField(fmt::format("sprites[{}]", i));
      AuthoredJson::RequireObject(entry, "{\"name\", \"rect\", \"pivot\"}", ctx);
      AuthoredJson::RefuseUnknownKeys(entry, {"name", "rect", "pivot", "pixelsPerUnit"}, ctx);
      auto name = entry.find("name");
      if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        ctx.Fail("a sheet entry needs a \"name\"");
      const std::string& key = name->get_ref<const std::string&>();
      // Names are the lookup keys of 'file:name', so a second use would leave one sprite
      // unreachable.
      if (sheet->sprites.contains(key)) ctx.Fail(fmt::format("the name '{}' is used twice", key));
      sheet->sprites.emplace(key, FromJson(entry, texture, sheetPixelsPerUnit, ctx, &area));
    }
    return sheet;
  }
};

std::shared_ptr<Sprite> LoadSingle(const std::string& path) {
  const json file = AuthoredJson::Parse(path);
  LoadContext ctx(path);
  AuthoredJson::RequireObject(file, "{\"texture\", \"rect\", \"pivot\", \"pixelsPerUnit\"}", ctx);
  // Sheets and animations are recognised by their key first, for a clearer message than an unknown
  // key would give.
  if (file.contains("sprites")) ctx.Fail("is a sheet: name one of its sprites as 'file:name'");
  if (file.contains("frames")) ctx.Fail("is an animation, not a sprite");
  AuthoredJson::RefuseUnknownKeys(file, {"texture", "rect", "pivot", "pixelsPerUnit", "filter"}, ctx);
  const auto texture = ReadTexture(file, ctx);
  return FromJson(file, texture, 100, ctx);
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) throw std::runtime_error("A sprite needs a texture");
  // Written as a negated range so that NaN is refused too; the pivot check below does the same.
  if (!(pixelsPerUnit >= kMinPixelsPerUnit && pixelsPerUnit <= kMaxPixelsPerUnit))
    throw std::runtime_error(
        fmt::format("Pixels per unit must be from {} to {}, not {}", kMinPixelsPerUnit, kMaxPixelsPerUnit, pixelsPerUnit));
  if (!(std::abs(pivot.x) <= kMaxPivot && std::abs(pivot.y) <= kMaxPivot))
    throw std::runtime_error(fmt::format("The pivot ({}, {}) is not within -{} to {}", pivot.x, pivot.y, kMaxPivot, kMaxPivot));
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(rect[i]) || rect[i] < 0)
      throw std::runtime_error(
          fmt::format("The rectangle ({}, {}, {}, {}) has a negative or non-finite value", rect.x, rect.y, rect.z, rect.w));
  // An omitted rectangle arrives as zeros and becomes the full texture. After this, a zero side
  // means only one of them was zero.
  if (rect.z == 0 && rect.w == 0) rect = {0, 0, texture->width(), texture->height()};
  if (rect.z == 0 || rect.w == 0)
    throw std::runtime_error(fmt::format("The rectangle ({}, {}, {}, {}) is empty in one direction only", rect.x,
                                         rect.y, rect.z, rect.w));
  // The far edge counts, not just the size: x 48 with width 32 reaches 80 and is refused on a
  // 64-pixel texture.
  if (rect.x + rect.z > texture->width() || rect.y + rect.w > texture->height())
    throw std::runtime_error(fmt::format("The rectangle ({}, {}, {}, {}) leaves the {} x {} texture", rect.x,
                                         rect.y, rect.z, rect.w, texture->width(), texture->height()));
  std::shared_ptr<Sprite> sprite(new Sprite);
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  // The parameter was moved from above, so the texture is reached through the sprite. The answer
  // is kept, so the pixels are scanned once per sprite.
  sprite->hasVisiblePixels_ = sprite->texture_->AnyVisible(
      static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.z), static_cast<int>(rect.w));
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
  // Splits at the first colon, so a sprite's name may contain further colons but the file path may
  // not.
  const auto colon = path.find(':');
  if (colon == std::string::npos) return LoadSingle(path);
  const std::string file = path.substr(0, colon);
  const std::string name = path.substr(colon + 1);
  const auto sheet = Resources::Load<SpriteSheet>(file);
  auto it = sheet->sprites.find(name);
  if (it == sheet->sprites.end()) LoadContext(file).Fail(fmt::format("has no sprite named '{}'", name));
  return it->second;
}

// Left, bottom, right and top in world units with the pivot at the origin. A 200 x 100 pixel
// sprite at 100 per unit with pivot (0.5, 0) gives (-1, 0, 1, 1).
glm::vec4 Sprite::localBounds() const {
  const float w = rect_.z / pixelsPerUnit_, h = rect_.w / pixelsPerUnit_;
  return {-pivot_.x * w, -pivot_.y * h, (1 - pivot_.x) * w, (1 - pivot_.y) * h};
}

// Two opposite corners as fractions of the texture, not a corner and a size: (16, 0, 32, 32) in a
// 64 x 64 image gives (0.25, 0, 0.75, 0.5).
glm::vec4 Sprite::uvRect() const {
  const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  return {rect_.x / tw, rect_.y / th, (rect_.x + rect_.z) / tw, (rect_.y + rect_.w) / th};
}

}  // namespace kestrune::engine
