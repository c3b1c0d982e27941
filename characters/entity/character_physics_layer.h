#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/platform/layer_manager.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A character collision layer, named on a settings object.
class CharacterPhysicsLayerComponent : public AutoSystemData<CharacterPhysicsLayerComponent> {
  KESTRUNE_COMPONENT(CharacterPhysicsLayerComponent, AutoSystemData<CharacterPhysicsLayerComponent>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterPhysicsLayerComponent>& f);
  CharacterPhysicsLayer physicsLayer = CharacterPhysicsLayer::Layer1;
};

// Puts every member of a group on the layer of the CharacterPhysicsLayerComponent beside it, at
// every physics step (members that join later get it at the next one).
class CharacterSetPhysicsLayerForGroup : public AutoSystemData<CharacterSetPhysicsLayerForGroup> {
  KESTRUNE_COMPONENT(CharacterSetPhysicsLayerForGroup, AutoSystemData<CharacterSetPhysicsLayerForGroup>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterSetPhysicsLayerForGroup>& f);
  engine::Handle<engine::GameObject> targetGroup;  // carries a CharacterGroup

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
