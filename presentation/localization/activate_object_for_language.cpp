/*
 * Compares the Language beside each component with the current language on every update, so a
 * language change takes effect at the next update without any notification.
 */
#include "presentation/localization/activate_object_for_language.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "presentation/localization/language.h"
#include "presentation/localization/localization.h"

namespace kestrune {

void ActivateObjectForLanguage::DescribeFields(engine::FieldSet<ActivateObjectForLanguage>& f) {
  f.Add("activeObject", &ActivateObjectForLanguage::activeObject);
}

void ActivateObjectForLanguage::Sys::OnUpdate() {
  // Localization is asked for only when there is a component to serve.
  if (!FirstInstance<ActivateObjectForLanguage>::Object()) return;
  const std::string& current = RequireLocalization("ActivateObjectForLanguage").currentLanguage;
  ForEach<ActivateObjectForLanguage, Language>([&](ActivateObjectForLanguage& activate, Language& language) {
    engine::GameObject* target = activate.activeObject.get();
    if (!target)
      throw engine::MissingReferenceError(
          fmt::format("ActivateObjectForLanguage on '{}' has no activeObject", activate.name()));
    const bool active = language.language == current;
    // Compares the object's own flag, not its state in the hierarchy; otherwise an inactive parent
    // would cause a SetActive call on every update while the language matches.
    if (target->activeSelf() != active) target->SetActive(active);
  });
}

template void engine::ComponentRegistry::Register<ActivateObjectForLanguage>();
template void SystemRegistry::Register<ActivateObjectForLanguage::Sys>(std::string_view);

}  // namespace kestrune
