#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Marker on a language button, beside a ButtonClickState and a Language holding the button's
// language code: a click stores that language and makes it current.
class UIButtonSelectLanguage : public AutoSystemData<UIButtonSelectLanguage> {
  KESTRUNE_COMPONENT(UIButtonSelectLanguage, AutoSystemData<UIButtonSelectLanguage>)

 public:
  static void DescribeFields(engine::FieldSet<UIButtonSelectLanguage>&) {}

  // UISystemsGroup 16. The setting is written to the preference store at the end of the frame.
  // A code that no language table has is refused with an error, so no such code gets stored.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
