#include "presentation/ui/level_list/level_list_button_active_tracker.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/level_list/level_item_instantiator.h"
#include "scenes/flow/level_progress.h"
#include "scenes/values/entry_point_address.h"

namespace kestrune {

void LevelListButtonActiveTracker::Sys::OnUpdate() {
  if (AllInstances<LevelListButtonActiveTracker>::list().objects.Count() == 0)
    return;  // no list: no settings needed
  const int progress = LevelProgressUtils::GetProgress();
  ForEach<LevelListButtonActiveTracker>([progress](LevelListButtonActiveTracker& tracker) {
    if (progress == tracker.unlockedId) return;
    // Until the items are built the children are the template and others: a failed build must
    // not show the template as an item.
    if (const auto* builder = tracker.GetComponent<LevelItemInstantiator>();
        builder && !builder->wasInitialized)
      return;
    engine::GameObject& content = tracker.gameObject();
    // Checked first, so a bad child leaves every item as it was.
    for (const engine::GameObject* child : content.children())
      if (!child->GetComponent<EntryPointAddressComponent>())
        throw std::runtime_error(
            fmt::format("LevelListButtonActiveTracker on '{}': child '{}' carries no "
                        "EntryPointAddressComponent",
                        content.name(), child->name()));
    for (int i = content.childCount() - 1; i >= 0; --i) {
      engine::GameObject& child = content.GetChild(i);
      const bool show = progress >= child.GetComponent<EntryPointAddressComponent>()->address.localId;
      if (child.activeSelf() != show) child.SetActive(show);
    }
    tracker.unlockedId = progress;
  });
}

template void engine::ComponentRegistry::Register<LevelListButtonActiveTracker>();
template void SystemRegistry::Register<LevelListButtonActiveTracker::Sys>(std::string_view);

}  // namespace kestrune
