/*
 * Copies the current language of the scene's Localization into the Language components marked with
 * LanguageFromCurrent, on each update of its system.
 */
#include "presentation/localization/language.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "presentation/localization/localization.h"

namespace kestrune {

void Language::DescribeFields(engine::FieldSet<Language>& f) { f.Add("language", &Language::language); }

void LanguageFromCurrent::Sys::OnUpdate() {
  // RequireLocalization throws when the scene has no Localization, so a scene without the marker
  // has to leave before that call.
  if (!FirstInstance<LanguageFromCurrent>::Object()) return;
  const std::string& current = RequireLocalization("LanguageFromCurrent").currentLanguage;
  ForEach<LanguageFromCurrent, Language>([&](LanguageFromCurrent&, Language& language) {
    if (language.language != current) language.language = current;
  });
}

template void engine::ComponentRegistry::Register<Language>();
template void engine::ComponentRegistry::Register<LanguageFromCurrent>();
template void SystemRegistry::Register<LanguageFromCurrent::Sys>(std::string_view);

}  // namespace kestrune
