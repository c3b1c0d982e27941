/*
 * Swaps a Text's material when its font changes and undoes the swap at the next change. The
 * component remembers the font it last handled, the override it applied and the material that
 * override replaced.
 */
#include "presentation/localization/text_material_overrides.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/text/text.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void TextMaterialOverrides::Override::DescribeFields(engine::FieldSet<Override>& f) {
  f.Add("font", &Override::font).Add("overrideMaterial", &Override::overrideMaterial);
}

void TextMaterialOverrides::DescribeFields(engine::FieldSet<TextMaterialOverrides>& f) {
  f.Add("overrides", &TextMaterialOverrides::overrides);
}

void TextMaterialOverrides::Sys::OnUpdate() {
  ForEach<TextMaterialOverrides, engine::Text>([](TextMaterialOverrides& looks, engine::Text& text) {
    if (looks.initalizedFont == text.font) return;
    // The restore comes before the search, so ownMaterial_ never records the previous override.
    // With own material M0 and overrides M1 for font A and M2 for font B, going from A to B puts
    // back M0, saves it, then applies M2.
    if (looks.overriding_ && text.material == looks.applied_) text.material = looks.ownMaterial_;
    looks.overriding_ = false;
    for (const Override& entry : looks.overrides) {
      if (entry.font == text.font) {
        looks.ownMaterial_ = text.material;
        looks.applied_ = entry.overrideMaterial;
        looks.overriding_ = true;
        text.material = entry.overrideMaterial;
        break;
      }
    }
    looks.initalizedFont = text.font;
  });
}

template void engine::ComponentRegistry::Register<TextMaterialOverrides>();
template void SystemRegistry::Register<TextMaterialOverrides::Sys>(std::string_view);

}  // namespace kestrune
