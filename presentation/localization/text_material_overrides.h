#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/render/material.h"
#include "engine/ui/text/font.h"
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
  // first override for the new font becomes the text's material. The override of the font
  // before goes with it: the text gets back the material it had before the override (unless
  // other code has set another since), so a font without an override draws as the text
  // itself does. The overrides are not searched again until the font changes.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };

 private:
  friend struct Sys;
  bool overriding_ = false;          // the text's material is an override this component set
  engine::MaterialRef applied_;      // that override
  engine::MaterialRef ownMaterial_;  // the text's material before it
};

}  // namespace kestrune
