/*
 * Colours a level list item's graphic by its lock state, copying one of two colours from the scene
 * file on each update, so a change of isUnlocked shows without any event.
 */
#include "scenes/flow/unlock_to_image_color.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "scenes/flow/unlocked_state.h"

namespace kestrune {

void UnlockToImageColor::DescribeFields(engine::FieldSet<UnlockToImageColor>& f) {
  f.Add("targetGraphic", &UnlockToImageColor::targetGraphic)
      .Add("unlockedColor", &UnlockToImageColor::unlockedColor)
      .Add("lockedColor", &UnlockToImageColor::lockedColor);
}

void UnlockToImageColor::Sys::OnUpdate() {
  // Visits items that have both components; a tint without an UnlockedState beside it keeps its
  // graphic's colour.
  ForEach<UnlockToImageColor, UnlockedState>([](UnlockToImageColor& tint, UnlockedState& state) {
    engine::Graphic* graphic = tint.targetGraphic.get();
    // A graphic left unset is treated as a scene error and named, not skipped.
    if (!graphic)
      throw engine::MissingReferenceError(
          fmt::format("UnlockToImageColor on '{}' has no targetGraphic", tint.gameObject().name()));
    graphic->color = state.isUnlocked ? tint.unlockedColor : tint.lockedColor;
  });
}

template void engine::ComponentRegistry::Register<UnlockToImageColor>();
template void SystemRegistry::Register<UnlockToImageColor::Sys>(std::string_view);

}  // namespace kestrune
