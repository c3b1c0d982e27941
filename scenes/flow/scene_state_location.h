#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "scenes/values/location_manager.h"
#include "scenes/values/scene_state_handlers.h"

namespace kestrune {

// On a game scene's root object: where the scene takes place, set when it is restored. The
// location is never reset between scenes, so a scene without one keeps the last one's.
class SceneState_Location : public engine::Component, public ILoadSceneStateHandler {
  KESTRUNE_COMPONENT(SceneState_Location, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<SceneState_Location>& f);
  Location location = Location::Outside;

  // Sets the first LocationManager's current location; throws without one.
  void OnLoadSceneState() override;
  bool enabled() const override { return engine::Component::enabled(); }
};

}  // namespace kestrune
