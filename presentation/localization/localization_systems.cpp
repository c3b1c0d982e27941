#include "presentation/localization/localization_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "presentation/localization/activate_object_for_language.h"
#include "presentation/localization/language.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localized_text.h"

namespace kestrune {

void RegisterLocalizationSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(LocalizationLanguageFromSettings::Sys));
  registry.Register(KESTRUNE_SYSTEM(ActivateObjectForLanguage::Sys));
  registry.Register(KESTRUNE_SYSTEM(LanguageFromCurrent::Sys));
  registry.Register(KESTRUNE_SYSTEM(LocalizedText::Sys));
}

void RegisterLocalizationComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Localization>();
  ComponentRegistry::Register<LocalizationLanguageFromSettings>();
  ComponentRegistry::Register<Language>();
  ComponentRegistry::Register<LanguageFromCurrent>();
  ComponentRegistry::Register<LocalizedText>();
  ComponentRegistry::Register<ActivateObjectForLanguage>();
}

}  // namespace kestrune
