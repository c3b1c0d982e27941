/*
 * Compares the child counts of two group objects on each update and hands the direction that
 * belongs to the fuller one to SceneState_AngleUtils. The scene comes from a GameSceneReference on
 * the script's own object.
 */
#include "scenes/scripts/stream_migrate_save_angle_script.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

using Script = UpdatableSceneScript_StreamMigrateSaveAngle;

void Script::DescribeFields(engine::FieldSet<Script>& f) {
  f.Add("group1Object", &Script::group1Object)
      .Add("group2Object", &Script::group2Object)
      .Add("group1DirectionObject", &Script::group1DirectionObject)
      .Add("group2DirectionObject", &Script::group2DirectionObject);
}

void Script::OnUpdate() {
  const engine::GameObject& owner = gameObject();
  const int count1 = RequireObject(group1Object, owner, "group1Object").childCount();
  const int count2 = RequireObject(group2Object, owner, "group2Object").childCount();
  if (count1 == count2) return;
  // With 3 children against 5, group 2's direction object is read. The other one is not looked at
  // in this update.
  const auto& busier = count2 > count1 ? group2DirectionObject : group1DirectionObject;
  // Chosen by the same test as the object, so RequireObject is told the name of the field it
  // really gets.
  const char* field = count2 > count1 ? "group2DirectionObject" : "group1DirectionObject";
  const glm::vec2 d =
      RequireComponent<Direction2D>(RequireObject(busier, owner, field), "UpdatableSceneScript_StreamMigrateSaveAngle")
          .direction;
  const auto* reference = GetComponent<GameSceneReference>();
  // Without a reference, or with an empty one, nothing is saved.
  if (const engine::GameObject* scene = reference ? reference->sceneObject.get() : nullptr)
    SceneState_AngleUtils::SaveAngle(*scene, d);
}

template void engine::ComponentRegistry::Register<UpdatableSceneScript_StreamMigrateSaveAngle>();

}  // namespace kestrune
