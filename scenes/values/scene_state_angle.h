#pragma once

#include <glm/vec2.hpp>

#include "framework/system/all_instances.h"
#include "scenes/values/scene_state_handlers.h"

namespace kestrune {

// The direction of play (degrees, counter-clockwise from +x) a game scene carries from scene
// to scene in its saved state. On a scene, saving hands the angle to its group's angle state
// and loading takes it back (unless getAngleFromParent is off), so the angle the last left
// scene saved reaches the next entered one.
class SceneState_Angle : public AutoSystemData<SceneState_Angle>,
                         public ISaveSceneStateHandler,
                         public ILoadSceneStateHandler {
  KESTRUNE_COMPONENT(SceneState_Angle, AutoSystemData<SceneState_Angle>)

 public:
  static void DescribeFields(engine::FieldSet<SceneState_Angle>& f);
  float angle = 0;
  bool getAngleFromParent = true;

  void OnSaveSceneState() override;
  bool enabled() const override { return engine::Component::enabled(); }
  void OnLoadSceneState() override;

 private:
  // The angle state on the object of the scene's group, or null.
  SceneState_Angle* GroupAngle() const;
};

struct SceneState_AngleUtils {
  static bool HasAngle(const engine::GameObject& sceneObject);
  // 0, with a warning, when the object carries no angle state.
  static float GetAngle(const engine::GameObject& sceneObject);
  // Stores the angle; without an angle state it warns and stores nothing.
  static void SaveAngle(const engine::GameObject& sceneObject, float angle);
  // Stores the angle of direction, in (-180, 180]; without an angle state it warns and stores nothing.
  static void SaveAngle(const engine::GameObject& sceneObject, glm::vec2 direction);
};

}  // namespace kestrune
