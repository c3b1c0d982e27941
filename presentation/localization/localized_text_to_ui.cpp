/*
 * Copies texts looked up in this frame into the Text beside them, choosing the font by realLang,
 * the language the words came from. It relies on hasChanged as the lookup system left it, so it
 * has to run after that system and before its next run. Mesh and layouts are brought up to date
 * within the same pass.
 */
#include "presentation/localization/localized_text_to_ui.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "framework/system/system_registration.h"
#include "presentation/localization/localized_fonts.h"
#include "presentation/localization/localized_text.h"

namespace kestrune {

void LocalizedTextToUISys::OnUpdate() {
  FontLocalization* localization = FirstInstance<FontLocalization>::Object();
  // Taken anew on every run and set to null without a FontLocalization, so no earlier fonts linger
  // in the static.
  fonts = localization ? localization->fonts.shared() : nullptr;
  const engine::GameObject* withoutFont = nullptr;
  ForEach<LocalizedText, engine::Text>([&](LocalizedText& localized, engine::Text& text) {
    if (!localized.hasChanged) return;
    // Without fonts the text still shows, in the font it has.
    if (fonts)
      text.font = LocalizedFontsUtils::GetFont(*fonts, localized.realLang);
    else if (!withoutFont)
      withoutFont = &localized.gameObject();
    text.text = localized.localizedText;
    text.ForceMeshUpdate();
    // Layouts around the text (a fitter sizing it, a bubble growing with it) follow at once.
    if (auto* rect = text.gameObject().GetComponent<engine::RectTransform>()) {
      // Own rectangle first, then the parent's, so that the parent is laid out around the new
      // size.
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
      engine::GameObject* parent = text.gameObject().parent();
      if (auto* around = parent ? parent->GetComponent<engine::RectTransform>() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*around);
    }
  });
  // Thrown only after the loop, so one missing font setup does not keep the remaining texts from
  // being updated; the first text affected is named.
  if (withoutFont)
    throw std::runtime_error(fmt::format(
        "LocalizedTextToUISys: no enabled FontLocalization with fonts to draw the text of '{}' with", withoutFont->name()));
}

template void SystemRegistry::Register<LocalizedTextToUISys>(std::string_view);

}  // namespace kestrune
