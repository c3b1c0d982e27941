/*
 * Turns the PulsateScale beside each component on or off, depending on whether the address carried
 * by its addressObject equals the running scene's. The current address is fetched once per update
 * and shared by the whole pass. The component remembers nothing between updates, so a scene change
 * shows at the next run.
 */
#include "presentation/ui/level_list/pulsate_when_entry_point_is_current_scene.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "presentation/looks/pulsate_scale.h"
#include "presentation/ui/level_list/current_scene_address.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "scenes/values/entry_point_address.h"

namespace kestrune {

void PulsateWhenEntryPointIsCurrentScene::DescribeFields(
    engine::FieldSet<PulsateWhenEntryPointIsCurrentScene>& f) {
  f.Add("addressObject", &PulsateWhenEntryPointIsCurrentScene::addressObject);
}

void PulsateWhenEntryPointIsCurrentScene::Sys::OnUpdate() {
  // Leaves before CurrentSceneAddress::Get, so the current address is not asked for when no such
  // component is listed.
  if (AllInstances<PulsateWhenEntryPointIsCurrentScene>::list().objects.Count() == 0) return;
  const EntryPointAddress current = CurrentSceneAddress::Get("PulsateWhenEntryPointIsCurrentScene.Sys");
  ForEach<PulsateWhenEntryPointIsCurrentScene, PulsateScale>(
      [&current](PulsateWhenEntryPointIsCurrentScene& when, PulsateScale& pulse) {
        engine::GameObject& object = UIActionTarget::Require(when, when.addressObject, "addressObject");
        const auto* entry = object.GetComponent<EntryPointAddressComponent>();
        // A miswired item throws with both object names instead of silently keeping its last pulse
        // state.
        if (!entry)
          throw std::runtime_error(
              fmt::format("PulsateWhenEntryPointIsCurrentScene on '{}': addressObject '{}' "
                          "carries no EntryPointAddressComponent",
                          when.name(), object.name()));
        const bool running = entry->address == current;
        // Called only on a change, so a pulse already in the right state is not enabled again
        // every frame.
        if (pulse.enabled() != running) pulse.SetEnabled(running);
      });
}

template void engine::ComponentRegistry::Register<PulsateWhenEntryPointIsCurrentScene>();
template void SystemRegistry::Register<PulsateWhenEntryPointIsCurrentScene::Sys>(std::string_view);

}  // namespace kestrune
