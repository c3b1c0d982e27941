#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation_sound/sound/sound_definition.h"
#include "engine/platform/enum_names.h"

namespace kestrune {

// Semitones from A1.
enum class TonePitch {
  A1, Bb1, B1, C2, Cx2, D2, Dx2, E2, F2, Fx2, G2, Gx2,
  A2, Bb2, B2, C3, Cx3, D3, Dx3, E3, F3, Fx3, G3, Gx3, A3,
};

struct Tone {
  TonePitch tonePitch = TonePitch::A1;
  std::shared_ptr<SoundDefinition> sound;
};

// A table of tones, each played by its own sound definition. JSON:
// {"tones": [{"tonePitch": "C2", "sound": "sounds/step_low.json"}, ...]}.
class SoundScale {
 public:
  std::vector<Tone> tones;

  // The first tone of that pitch, or null.
  const Tone* GetTone(TonePitch pitch) const;
  static std::shared_ptr<SoundScale> LoadAsset(const std::string& path);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::TonePitch> {
  using E = kestrune::TonePitch;
  static constexpr std::array<std::pair<std::string_view, E>, 25> values{{
      {"A1", E::A1},   {"Bb1", E::Bb1}, {"B1", E::B1},   {"C2", E::C2},   {"Cx2", E::Cx2},
      {"D2", E::D2},   {"Dx2", E::Dx2}, {"E2", E::E2},   {"F2", E::F2},   {"Fx2", E::Fx2},
      {"G2", E::G2},   {"Gx2", E::Gx2}, {"A2", E::A2},   {"Bb2", E::Bb2}, {"B2", E::B2},
      {"C3", E::C3},   {"Cx3", E::Cx3}, {"D3", E::D3},   {"Dx3", E::Dx3}, {"E3", E::E3},
      {"F3", E::F3},   {"Fx3", E::Fx3}, {"G3", E::G3},   {"Gx3", E::Gx3}, {"A3", E::A3},
  }};
};
