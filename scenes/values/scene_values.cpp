#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "geometry/math/vector_math.h"
#include "scenes/values/float_value.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

void FloatValue::DescribeFields(engine::FieldSet<FloatValue>& f) {
  f.Add("value", &FloatValue::value, {-1e9, 1e9});
}

void GameSceneReference::DescribeFields(engine::FieldSet<GameSceneReference>& f) {
  f.Add("sceneObject", &GameSceneReference::sceneObject);
}

void SceneState_Angle::DescribeFields(engine::FieldSet<SceneState_Angle>& f) {
  f.Add("angle", &SceneState_Angle::angle, {-360, 360});
}

bool SceneState_AngleUtils::HasAngle(const engine::GameObject& sceneObject) {
  return sceneObject.GetComponent<SceneState_Angle>() != nullptr;
}

float SceneState_AngleUtils::GetAngle(const engine::GameObject& sceneObject) {
  if (auto* state = sceneObject.GetComponent<SceneState_Angle>()) return state->angle;
  engine::Log::Warning("(" + sceneObject.name() + "): No angle state found while loading angle.");
  return 0;
}

void SceneState_AngleUtils::SaveAngle(const engine::GameObject& sceneObject, glm::vec2 direction) {
  auto* state = sceneObject.GetComponent<SceneState_Angle>();
  if (!state) {
    engine::Log::Warning("(" + sceneObject.name() + "): No angle state found while saving angle.");
    return;
  }
  state->angle = mathutils::vectorToAngle(direction);
}

template void engine::ComponentRegistry::Register<FloatValue>();
template void engine::ComponentRegistry::Register<GameScene>();
template void engine::ComponentRegistry::Register<GameSceneReference>();
template void engine::ComponentRegistry::Register<SceneState_Angle>();

}  // namespace kestrune
