#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "presentation/localization/default_languages.h"
#include "presentation/localization/localization_data.h"

namespace kestrune {

// The game's language tables and its current language; lookups use the first enabled one.
class Localization : public AutoSystemData<Localization> {
  KESTRUNE_COMPONENT(Localization, AutoSystemData<Localization>)

 public:
  static void DescribeFields(engine::FieldSet<Localization>& f);

  engine::AssetRef<DefaultLanguages> defaultLanguages;
  engine::AssetRef<LocalizationData> data;
  std::string currentLanguage;

  // The stored language last reported as having no table, so the error is logged once per value.
  std::string reportedStoredLanguage;
};

// Marker: the current language follows the stored language setting, else the device's language.
// Its system visits the Localization components themselves.
class LocalizationLanguageFromSettings : public AutoSystemData<LocalizationLanguageFromSettings> {
  KESTRUNE_COMPONENT(LocalizationLanguageFromSettings, AutoSystemData<LocalizationLanguageFromSettings>)

 public:
  static void DescribeFields(engine::FieldSet<LocalizationLanguageFromSettings>&) {}

  // UpdateSystems 7, right after the stored settings are read; every frame, so the stored
  // setting wins over a language set elsewhere once it holds one.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// The first enabled Localization; fails naming `who` when the scene has none.
Localization& RequireLocalization(const char* who);

}  // namespace kestrune
