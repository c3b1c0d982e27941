/*
 * Works out anew on each update which level list items are unlocked, by comparing the stored
 * progress with each item's level number.
 */
#include "scenes/flow/unlocked_state.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "scenes/flow/level_progress.h"
#include "scenes/values/entry_point_address.h"

namespace kestrune {

void UnlockedState::DescribeFields(engine::FieldSet<UnlockedState>& f) { f.Add("isUnlocked", &UnlockedState::isUnlocked); }

void UnlockedState::Sys::OnUpdate() {
  if (AllInstances<UnlockedState>::list().objects.Count() == 0) return;  // no list: no settings needed
  // Read once before the loop, so all items are judged by the same progress.
  const int progress = LevelProgressUtils::GetProgress();
  ForEach<UnlockedState, EntryPointAddressComponent>([progress](UnlockedState& item, EntryPointAddressComponent& entry) {
    // The reached level itself counts: with progress 3, levels 0 to 3 are unlocked and 4 is
    // locked.
    item.isUnlocked = progress >= entry.address.localId;
  });
}

template void engine::ComponentRegistry::Register<UnlockedState>();
template void SystemRegistry::Register<UnlockedState::Sys>(std::string_view);

}  // namespace kestrune
