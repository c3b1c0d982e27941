/*
 * Registers the localization systems and components with the engine. The two functions are
 * independent: systems go into the registry passed in, while components go through the functions
 * of engine::ComponentRegistry.
 */
#include "presentation/localization/localization_systems.h"

#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/reset_hooks.h"
#include "framework/system/system_registry.h"
#include "presentation/localization/activate_object_for_language.h"
#include "presentation/localization/language.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localized_fonts.h"
#include "presentation/localization/localized_text.h"
#include "presentation/localization/localized_text_to_ui.h"
#include "presentation/localization/text_material_overrides.h"

namespace kestrune {

// The reset hook captures nothing and clears the static LocalizedTextToUISys::fonts, so it does
// not depend on the registry staying alive.
void RegisterLocalizationSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(LocalizationLanguageFromSettings::Sys));
  registry.Register(KESTRUNE_SYSTEM(ActivateObjectForLanguage::Sys));
  registry.Register(KESTRUNE_SYSTEM(LanguageFromCurrent::Sys));
  registry.Register(KESTRUNE_SYSTEM(LocalizedText::Sys));
  registry.Register(KESTRUNE_SYSTEM(LocalizedTextToUISys));
  registry.Register(KESTRUNE_SYSTEM(TextMaterialOverrides::Sys));
  // The fonts of the last run go with the scenes they came from.
  engine::ResetHooks::Add("presentation.LocalizedTextFonts", engine::ResetLevel::SceneFlow,
                          [] { LocalizedTextToUISys::fonts.reset(); });
}

// Register<T> is instantiated explicitly in the source file of a component, as language.cpp does
// for Language and localized_fonts.cpp for FontLocalization. Follow that pattern when adding a
// component here.
void RegisterLocalizationComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Localization>();
  ComponentRegistry::Register<LocalizationLanguageFromSettings>();
  ComponentRegistry::Register<Language>();
  ComponentRegistry::Register<LanguageFromCurrent>();
  ComponentRegistry::Register<LocalizedText>();
  ComponentRegistry::Register<FontLocalization>();
  ComponentRegistry::Register<ActivateObjectForLanguage>();
  ComponentRegistry::Register<TextMaterialOverrides>();
}

}  // namespace kestrune
