/*
 * Loads tunes from JSON and steps a singer's state through them. LoadAsset accepts only a
 * complete, valid list of tone names, and the state then holds the tune with an index into it.
 * Next moves the index and GetCurrentTonePitch reads it; both fall back to one shared default tune
 * when the state has none.
 */
#include "mechanics/interactions/singing/sing_sequence.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/files/authored_json.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/scenes/load_context.h"

namespace kestrune {

namespace {
const SingSequence& DefaultSequence() {
  // Built on first use and kept, so the reference handed out by TonesOf stays valid.
  static const SingSequence sequence;
  return sequence;
}
const std::vector<TonePitch>& TonesOf(const SingSequenceState& state) {
  return state.sequence ? state.sequence->tones : DefaultSequence().tones;
}
}  // namespace

std::shared_ptr<SingSequence> SingSequence::LoadAsset(const std::string& path) {
  const nlohmann::json f = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RefuseUnknownKeys(f, {"tones"}, ctx);
  if (!f.is_object() || !f.contains("tones") || !f["tones"].is_array())
    throw std::runtime_error(path + ": field 'tones': expected {\"tones\": [\"C2\", ...]}");
  const auto& tones = f["tones"];
  // Refusing an empty list here keeps tones.front() valid for loaded tunes.
  if (tones.empty() || tones.size() > static_cast<std::size_t>(kMaxTones))
    throw std::runtime_error(
        fmt::format("{}: field 'tones': a tune has 1 to {} tones, not {}", path, kMaxTones, tones.size()));
  auto sequence = std::make_shared<SingSequence>();
  // Drops any tones a new SingSequence starts with, so only the loaded ones remain.
  sequence->tones.clear();
  for (std::size_t i = 0; i < tones.size(); ++i) {
    TonePitch pitch{};
    if (!tones[i].is_string() || !engine::EnumFromName(tones[i].get<std::string>(), pitch))
      throw std::runtime_error(fmt::format("{}: field 'tones[{}]': must be one of {}", path, i,
                                           engine::EnumNameList<TonePitch>()));
    sequence->tones.push_back(pitch);
  }
  return sequence;
}

void SingSequenceState::DescribeFields(engine::FieldSet<SingSequenceState>& f) {
  f.Add("sequence", &SingSequenceState::sequence).Add("currToneId", &SingSequenceState::currToneId, {0, 999});
}

void SingSequenceUtils::Next(SingSequenceState& state) {
  const int count = static_cast<int>(TonesOf(state).size());
  // With three tones the index runs 0, 1, 2, 0; a negative or too large index also restarts at 0.
  state.currToneId = state.currToneId + 1 >= count || state.currToneId < 0 ? 0 : state.currToneId + 1;
}

TonePitch SingSequenceUtils::GetCurrentTonePitch(const SingSequenceState& state) {
  const auto& tones = TonesOf(state);
  // A negative id becomes a huge unsigned value, so it too reads the first tone.
  const auto id = static_cast<std::size_t>(state.currToneId);
  // An id past a shorter tune (a tune swapped in) reads its first tone.
  return id < tones.size() ? tones[id] : tones.front();
}

template void engine::ComponentRegistry::Register<SingSequenceState>();

}  // namespace kestrune
