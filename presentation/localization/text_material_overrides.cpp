#include "presentation/localization/text_material_overrides.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/ui/text.h"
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
    for (const Override& entry : looks.overrides) {
      if (entry.font == text.font) {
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
