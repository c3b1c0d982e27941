/*
 * Binds a float limited to 1e9 either way and a scene object reference to named fields, and
 * explicitly instantiates the registration of both components for callers in other translation
 * units.
 */
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "scenes/values/float_value.h"
#include "scenes/values/game_scene_reference.h"

namespace kestrune {

void FloatValue::DescribeFields(engine::FieldSet<FloatValue>& f) {
  f.Add("value", &FloatValue::value, {-1e9, 1e9});
}

void GameSceneReference::DescribeFields(engine::FieldSet<GameSceneReference>& f) {
  f.Add("sceneObject", &GameSceneReference::sceneObject);
}

template void engine::ComponentRegistry::Register<FloatValue>();
template void engine::ComponentRegistry::Register<GameSceneReference>();

}  // namespace kestrune
