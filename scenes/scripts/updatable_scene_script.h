#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Base of the scene scripts: small pieces of bespoke logic that a scene runs every frame while
// it is current (its objects are inactive otherwise).
class UpdatableSceneScript : public AutoSystemData<UpdatableSceneScript> {
  KESTRUNE_COMPONENT(UpdatableSceneScript, AutoSystemData<UpdatableSceneScript>)

 public:
  virtual void OnUpdate() {}
};

// UpdateSystems 233: every enabled script's OnUpdate, in registry order.
class UpdateSceneScriptsSystem : public SimpleSystem<UpdatableSceneScript> {
 public:
  void OnUpdateInstance(UpdatableSceneScript& script) override { script.OnUpdate(); }
};

}  // namespace kestrune
