#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Names the object of the game scene this object belongs to.
class GameSceneReference : public AutoSystemData<GameSceneReference> {
  KESTRUNE_COMPONENT(GameSceneReference, AutoSystemData<GameSceneReference>)

 public:
  static void DescribeFields(engine::FieldSet<GameSceneReference>& f);
  engine::Handle<engine::GameObject> sceneObject;
};

}  // namespace kestrune
