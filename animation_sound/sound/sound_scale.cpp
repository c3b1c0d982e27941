/*
 * Loads a table of tones from JSON and looks tones up by pitch. LoadAsset checks the file strictly
 * and loads each tone's sound definition along the way, so a scale it returns has at least one
 * tone and later lookups need no file access. An error throws with the path and, for a tone, its
 * index.
 */
#include "animation_sound/sound/sound_scale.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"

namespace kestrune {

const Tone* SoundScale::GetTone(TonePitch pitch) const {
  // A linear search in file order, so of two tones with the same pitch the later one is never
  // returned.
  for (const Tone& tone : tones)
    if (tone.tonePitch == pitch) return &tone;
  return nullptr;
}

std::shared_ptr<SoundScale> SoundScale::LoadAsset(const std::string& path) {
  const nlohmann::json f = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RefuseUnknownKeys(f, {"tones"}, ctx);
  if (!f.is_object() || !f.contains("tones") || !f["tones"].is_array() || f["tones"].size() > 1000)
    throw std::runtime_error(path + ": expected {\"tones\": [...]} with at most 1000 tones");
  // A singer looks its tone up here: a scale without one would leave every singer silent.
  if (f["tones"].empty()) throw std::runtime_error(path + ": field 'tones': a scale needs at least one tone");
  // Filled locally and returned only when complete; a bad tone anywhere means no scale at all.
  auto scale = std::make_shared<SoundScale>();
  for (std::size_t i = 0; i < f["tones"].size(); ++i) {
    const auto& t = f["tones"][i];
    const std::string where = fmt::format("{} tones[{}]", path, i);
    Tone tone;
    ctx.SetField(fmt::format("tones[{}]", i));
    engine::AuthoredJson::RefuseUnknownKeys(t, {"tonePitch", "sound"}, ctx);
    // The checks run left to right, so the string is read only once it is known to be one;
    // EnumFromName then writes the pitch into the tone.
    if (!t.is_object() || !t.contains("tonePitch") || !t["tonePitch"].is_string() ||
        !engine::EnumFromName(t["tonePitch"].get<std::string>(), tone.tonePitch))
      throw std::runtime_error(
          fmt::format("{}: 'tonePitch' must be one of {}", where, engine::EnumNameList<TonePitch>()));
    if (!t.contains("sound") || !t["sound"].is_string())
      throw std::runtime_error(where + ": 'sound' must be a sound definition path");
    try {
      const std::string sound = t["sound"].get<std::string>();
      // Load has to come first: it brings the definition into the cache, from which the next line
      // takes the shared pointer the tone keeps.
      engine::Resources::Load<SoundDefinition>(sound);
      tone.sound = std::static_pointer_cast<SoundDefinition>(engine::Resources::FindCached(typeid(SoundDefinition), sound));
    } catch (const std::exception& e) {
      // Rethrown with the tone's place in front, so the message names the entry as well as the
      // cause.
      throw std::runtime_error(fmt::format("{}: {}", where, e.what()));
    }
    scale->tones.push_back(std::move(tone));
  }
  return scale;
}

}  // namespace kestrune
