#pragma once

#include <glm/vec2.hpp>

#include "framework/system/all_instances.h"

namespace kestrune {

// The direction of play (degrees, counter-clockwise from +x) a game scene carries from scene
// to scene in its saved state.
class SceneState_Angle : public AutoSystemData<SceneState_Angle> {
  KESTRUNE_COMPONENT(SceneState_Angle, AutoSystemData<SceneState_Angle>)

 public:
  static void DescribeFields(engine::FieldSet<SceneState_Angle>& f);
  float angle = 0;
};

struct SceneState_AngleUtils {
  static bool HasAngle(const engine::GameObject& sceneObject);
  // 0, with a warning, when the object carries no angle state.
  static float GetAngle(const engine::GameObject& sceneObject);
  // Stores the angle of direction, in (-180, 180]; without an angle state it warns and stores nothing.
  static void SaveAngle(const engine::GameObject& sceneObject, glm::vec2 direction);
};

}  // namespace kestrune
