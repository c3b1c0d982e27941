/*
 * Switches a renderer's material with the LocationManager's current location. Two paths lead to
 * UpdateMaterial: the enable notification applies the location unconditionally, while the
 * per-frame system acts only where the remembered location differs from the current one.
 * UpdateMaterial stores the location it applied, and that stored value is what keeps the per-frame
 * system idle until the next change.
 */
#include "presentation/looks/location_based_material.h"

#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void LocationBasedMaterial::DescribeFields(engine::FieldSet<LocationBasedMaterial>& f) {
  f.Add("outsideMaterial", &LocationBasedMaterial::outsideMaterial)
      .Add("insideMaterial", &LocationBasedMaterial::insideMaterial);
}

void LocationBasedMaterialUtils::UpdateMaterial(LocationBasedMaterial& looks, engine::Renderer& renderer,
                                                Location location) {
  // Every location other than Inside takes the outside material.
  const engine::MaterialRef& material = location == Location::Inside ? looks.insideMaterial : looks.outsideMaterial;
  renderer.SetEnabled(static_cast<bool>(material));
  renderer.material = material;
  looks.location = location;
}

void LocationBasedMaterial::Sys::OnUpdate() {
  // Without this check a scene that has no active LocationBasedMaterial would still be required to
  // have a LocationManager.
  if (DataUtils::GetAllActiveObjectsOfType<LocationBasedMaterial>().Count() == 0) return;
  const LocationManager* manager = FirstInstance<LocationManager>::Object();
  if (!manager) throw std::runtime_error("LocationBasedMaterial needs a LocationManager in the scene");
  const Location current = manager->currentLocation;
  ForEach<LocationBasedMaterial>([current](LocationBasedMaterial& looks) {
    // Must stay ahead of the renderer check and the update: it is what leaves a material set by
    // other code in place between changes of location.
    if (looks.location == current) return;
    auto* renderer = looks.GetComponent<engine::Renderer>();
    if (!renderer) throw std::runtime_error("LocationBasedMaterial on " + looks.name() + " needs a renderer");
    LocationBasedMaterialUtils::UpdateMaterial(looks, *renderer, current);
  });
}

// An enable notification runs inside whatever enabled the object (a scene load among them), so a
// missing companion is logged here rather than thrown through it.
void LocationBasedMaterial::ReactiveSys::OnEnable(LocationBasedMaterial& looks) {
  auto* renderer = looks.GetComponent<engine::Renderer>();
  const LocationManager* manager = FirstInstance<LocationManager>::Object();
  if (!renderer || !manager) {
    engine::Log::Error("LocationBasedMaterial on " + looks.name() + " needs " +
                       (renderer ? "a LocationManager in the scene" : "a renderer"));
    // looks.location stays as it was, so the per-frame system still takes up this component if the
    // current location differs from it.
    return;
  }
  // Applied without comparing locations: a new component starts with Inside remembered, so in an
  // Inside scene the per-frame system alone would never give it its material.
  LocationBasedMaterialUtils::UpdateMaterial(looks, *renderer, manager->currentLocation);
}

template void engine::ComponentRegistry::Register<LocationBasedMaterial>();
template void SystemRegistry::Register<LocationBasedMaterial::Sys>(std::string_view);
template void SystemRegistry::Register<LocationBasedMaterial::ReactiveSys>(std::string_view);

}  // namespace kestrune
