#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "framework/frame_tick/physics_manager.h"
#include "scenes/values/scene_state_handlers.h"

namespace kestrune {

// On a game scene's root object: the physics mode the scene runs in, set when it is restored
// (the restore resets the mode to fixed steps first).
class SceneState_PhysicsFrequency : public engine::Component, public ILoadSceneStateHandler {
  KESTRUNE_COMPONENT(SceneState_PhysicsFrequency, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<SceneState_PhysicsFrequency>& f);
  PhysicsUpdateFrequency physicsFrequency = PhysicsUpdateFrequency::FrameTick;

  // Sets the first PhysicsManager's mode; throws without one.
  void OnLoadSceneState() override;
  bool enabled() const override { return engine::Component::enabled(); }
};

}  // namespace kestrune
