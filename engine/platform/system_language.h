#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/platform/enum_names.h"

namespace kestrune::engine {

// The languages the device can report as its own; authored files name them (a default-language
// table maps them to the game's language codes). Unknown stands for any other.
enum class SystemLanguage {
  Unknown,
  English,
  German,
  French,
  Spanish,
  Italian,
  Dutch,
  Portuguese,
  Swedish,
  Danish,
  Norwegian,
  Finnish,
  Polish,
  Czech,
  Turkish,
  Greek,
  Russian,
  Ukrainian,
  Japanese,
  Chinese,
  Korean,
};

// The system language of an ISO 639-1 code ("de", "pt"); letter case is ignored; Unknown for
// any other code.
SystemLanguage SystemLanguageFromCode(std::string_view code);

namespace Device {
// The first of the user's preferred locales that the game knows (SDL_GetPreferredLocales);
// Unknown when the platform tells none or none is known.
SystemLanguage ReadSystemLanguage();
}  // namespace Device

}  // namespace kestrune::engine

template <>
struct kestrune::engine::EnumNames<kestrune::engine::SystemLanguage> {
  using E = kestrune::engine::SystemLanguage;
  static constexpr std::array<std::pair<std::string_view, E>, 21> values{{
      {"Unknown", E::Unknown},       {"English", E::English},     {"German", E::German},
      {"French", E::French},         {"Spanish", E::Spanish},     {"Italian", E::Italian},
      {"Dutch", E::Dutch},           {"Portuguese", E::Portuguese}, {"Swedish", E::Swedish},
      {"Danish", E::Danish},         {"Norwegian", E::Norwegian}, {"Finnish", E::Finnish},
      {"Polish", E::Polish},         {"Czech", E::Czech},         {"Turkish", E::Turkish},
      {"Greek", E::Greek},           {"Russian", E::Russian},     {"Ukrainian", E::Ukrainian},
      {"Japanese", E::Japanese},     {"Chinese", E::Chinese},     {"Korean", E::Korean},
  }};
};
