#pragma once

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "scenes/values/location_manager.h"

namespace kestrune {

// Beside a renderer: the material it draws with in each location. An unset material hides the
// renderer in that location. The material changes only when the location does, so a material
// set by something else stays until the next change of location.
class LocationBasedMaterial : public AutoSystemData<LocationBasedMaterial> {
  KESTRUNE_COMPONENT(LocationBasedMaterial, AutoSystemData<LocationBasedMaterial>)

 public:
  static void DescribeFields(engine::FieldSet<LocationBasedMaterial>& f);
  engine::MaterialRef outsideMaterial;  // also for an Undefined location
  engine::MaterialRef insideMaterial;
  Location location = Location::Inside;  // the location last applied

  // Late in the frame: follows a change of the LocationManager's current location.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
  // On enable: applies the current location at once.
  struct ReactiveSys : ReactiveEnableSystem<LocationBasedMaterial> {
    void OnEnable(LocationBasedMaterial& looks) override;
  };
};

struct LocationBasedMaterialUtils {
  // Gives the renderer the location's material (none included), shows it exactly when there is
  // one and remembers the location.
  static void UpdateMaterial(LocationBasedMaterial& looks, engine::Renderer& renderer, Location location);
};

}  // namespace kestrune
