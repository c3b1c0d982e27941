#pragma once

#include <vector>

#include "engine/core/field_set.h"
#include "engine/render/material.h"
#include "engine/ui/font.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a Text: the material to draw it with for particular fonts (an outline or colour made
// for that font), applied when the text's font changes.
class TextMaterialOverrides : public AutoSystemData<TextMaterialOverrides> {
  KESTRUNE_COMPONENT(TextMaterialOverrides, AutoSystemData<TextMaterialOverrides>)

 public:
  struct Override {
    engine::FontRef font;
    engine::MaterialRef overrideMaterial;
    static void DescribeFields(engine::FieldSet<Override>& f);
  };

  static void DescribeFields(engine::FieldSet<TextMaterialOverrides>& f);
  std::vector<Override> overrides;
  engine::FontRef initalizedFont;  // the font last handled; none at first

  // UISystemsGroup 58, after the localized texts have set their fonts: on a font change the
  // first override for the new font becomes the text's material; without one the material
  // stays, and the overrides are not searched again until the font changes.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
