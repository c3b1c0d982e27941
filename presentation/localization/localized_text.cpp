/*
 * Keeps the looked-up text of each LocalizedText current for the Language beside it. A result is
 * cached with the key and asked language that produced it, and a run that finds both unchanged
 * only clears hasChanged. The flag thus lasts from the lookup to the next run, so whatever
 * consumes new texts has to run in between.
 */
#include "presentation/localization/localized_text.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "presentation/localization/language.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localization_data_utils.h"

namespace kestrune {

void LocalizedText::DescribeFields(engine::FieldSet<LocalizedText>& f) { f.Add("key", &LocalizedText::key); }

void LocalizedText::Sys::OnUpdate() {
  // Without a Localization there are no tables: every text shows its key, with the warning.
  const Localization* localization = FirstInstance<Localization>::Object();
  const LocalizationData* data = localization ? localization->data.get() : nullptr;
  ForEach<LocalizedText, Language>([&](LocalizedText& text, Language& language) {
    text.hasChanged = false;
    // Compares the asked language, not realLang: after a fallback realLang is "en", which would
    // never match an asked "el" and would repeat the lookup on every run.
    if (text.initializedKey == text.key && text.initializedLang == language.language) return;
    text.realLang = LocalizationDataUtils::ItemExists(data, text.key, language.language) ? language.language : "en";
    text.initializedKey = text.key;
    text.initializedLang = language.language;
    text.localizedText = LocalizationDataUtils::Get(data, text.key, text.realLang);
    text.hasChanged = true;
  });
}

template void engine::ComponentRegistry::Register<LocalizedText>();
template void SystemRegistry::Register<LocalizedText::Sys>(std::string_view);

}  // namespace kestrune
