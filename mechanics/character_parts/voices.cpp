/*
 * Loads the list of voices from an authored JSON file and refuses it as a whole if its shape, its
 * length or a name is wrong. A caller therefore gets either a fully checked asset or an exception.
 */
#include "mechanics/character_parts/voices.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/files/authored_json.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"

namespace kestrune {

void Voices::VoiceData::DescribeFields(engine::FieldSet<VoiceData>& f) {
  f.Add("name", &VoiceData::name).Add("language", &VoiceData::language);
}

// Compares plain ASCII ranges, so the locale has no say and bytes of accented letters fail.
// "kid_1" passes; "../kid" fails at its first dot.
bool Voices::IsVoiceName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::shared_ptr<Voices> Voices::LoadAsset(const std::string& path) {
  const nlohmann::json file = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RequireObject(file, "{\"voices\": [...]}", ctx);
  engine::AuthoredJson::RefuseUnknownKeys(file, {"voices"}, ctx);
  ctx.SetField("voices");
  if (!file.contains("voices") || !file["voices"].is_array()) ctx.Fail("expected a list of voices");
  const nlohmann::json& list = file["voices"];
  // Checked before the entries are read, so an oversized list is refused without building it.
  if (list.size() > kMaxVoices) ctx.Fail(fmt::format("{} voices; at most {}", list.size(), kMaxVoices));
  auto asset = std::make_shared<Voices>();
  engine::FieldCodec<std::vector<VoiceData>>::Read(list, asset->voices, ctx);
  for (std::size_t i = 0; i < asset->voices.size(); ++i) {
    // Set for each entry, so a failure names its place, such as voices[3].name.
    ctx.SetField(fmt::format("voices[{}].name", i));
    if (!IsVoiceName(asset->voices[i].name))
      ctx.Fail(fmt::format("'{}' is not a voice name (1-{} letters, digits, '_' or '-')", asset->voices[i].name,
                           kMaxNameBytes));
  }
  return asset;
}

}  // namespace kestrune
