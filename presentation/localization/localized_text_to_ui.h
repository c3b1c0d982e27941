#pragma once

#include <memory>

#include "framework/system/update_system.h"

namespace kestrune {

struct LocalizedFonts;

// UISystemsGroup 57, after the lookups of LocalizedText.Sys: a text looked up anew in this frame
// goes into the Text beside it with the font of the language it came from (an English fallback
// draws with the font for "en"), laid out at once, even while inactive, and the layouts of its
// rectangle and of its parent's rebuilt at once (while active). Texts not looked up anew
// are left as they are. A text looked up anew without an enabled FontLocalization keeps its font
// and the frame's run fails, naming it.
struct LocalizedTextToUISys : UpdateSystem {
  void OnUpdate() override;
  // The fonts of the first FontLocalization, taken at the start of each run.
  static inline std::shared_ptr<LocalizedFonts> fonts;
};

}  // namespace kestrune
