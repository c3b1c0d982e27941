/*
 * Passes an angle from scene to scene through the group they share: saving copies a scene's angle
 * into the state on the group's object, and loading copies it back from there. The static helpers
 * work on the scene's own copy, so an angle stored through them reaches the group only at the next
 * save.
 */
#include "scenes/values/scene_state_angle.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "geometry/math/vector_math.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"

namespace kestrune {

void SceneState_Angle::DescribeFields(engine::FieldSet<SceneState_Angle>& f) {
  f.Add("angle", &SceneState_Angle::angle, {-360, 360}).Add("getAngleFromParent", &SceneState_Angle::getAngleFromParent);
}

// Any missing link, be it the GameScene, its group or the group's angle state, gives null, and
// saving and loading then leave both angles as they are.
SceneState_Angle* SceneState_Angle::GroupAngle() const {
  const GameScene* scene = GetComponent<GameScene>();
  const GameSceneGroup* group = scene ? scene->sceneGroup() : nullptr;
  return group ? group->GetComponent<SceneState_Angle>() : nullptr;
}

void SceneState_Angle::OnSaveSceneState() {
  if (SceneState_Angle* groupAngle = GroupAngle()) groupAngle->angle = angle;
}

void SceneState_Angle::OnLoadSceneState() {
  // The flag stops only the loading side: a scene that keeps its own angle still writes it to the
  // group when it saves.
  if (!getAngleFromParent) return;
  if (const SceneState_Angle* groupAngle = GroupAngle()) angle = groupAngle->angle;
}

bool SceneState_AngleUtils::HasAngle(const engine::GameObject& sceneObject) {
  return sceneObject.GetComponent<SceneState_Angle>() != nullptr;
}

float SceneState_AngleUtils::GetAngle(const engine::GameObject& sceneObject) {
  if (auto* state = sceneObject.GetComponent<SceneState_Angle>()) return state->angle;
  engine::Log::Warning("(" + sceneObject.name() + "): No angle state found while loading angle.");
  // 0 is also a valid angle, so a caller that must tell the two apart asks HasAngle first.
  return 0;
}

void SceneState_AngleUtils::SaveAngle(const engine::GameObject& sceneObject, float angle) {
  auto* state = sceneObject.GetComponent<SceneState_Angle>();
  if (!state) {
    engine::Log::Warning("(" + sceneObject.name() + "): No angle state found while saving angle.");
    return;
  }
  state->angle = angle;
}

void SceneState_AngleUtils::SaveAngle(const engine::GameObject& sceneObject, glm::vec2 direction) {
  SaveAngle(sceneObject, mathutils::vectorToAngle(direction));
}

template void engine::ComponentRegistry::Register<SceneState_Angle>();

}  // namespace kestrune
