/*
 * Places or turns objects by the angle of play of the scene they refer to. All three systems fetch
 * the angle through SceneAngle and then write the world transform afresh, so they keep no state of
 * their own. The two mirroring systems reduce the angle to left or not left, while the third uses
 * it as it is.
 */
#include "presentation/looks/scene_angle_transforms.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

namespace {
// The scene angle for c, or nothing while its reference names no scene yet (the reference is
// filled by the scene-reference systems earlier in the frame).
std::optional<float> SceneAngle(const engine::Component& c) {
  // Two cases are kept apart: a missing GameSceneReference is a setup error and throws, whereas a
  // reference still without a scene is a normal passing state and yields nothing.
  const auto* reference = c.GetComponent<GameSceneReference>();
  if (!reference)
    throw std::runtime_error(std::string(c.type().name) + " on " + c.name() + " needs a GameSceneReference");
  const engine::GameObject* scene = reference->sceneObject.get();
  if (!scene) return std::nullopt;
  return SceneState_AngleUtils::GetAngle(*scene);
}

// The cosine makes whole turns irrelevant: 180, -180 and 540 degrees all count as left, 0 and 360
// do not.
bool PlaysLeft(float angleDegrees) { return std::cos(angleDegrees * 3.14159265358979323846f / 180.0f) < 0; }
}  // namespace

void MirrorPositionBasedOnSceneAngle::DescribeFields(engine::FieldSet<MirrorPositionBasedOnSceneAngle>& f) {
  f.Add("offset", &MirrorPositionBasedOnSceneAngle::offset, {-1e6, 1e6});
}

void MirrorPositionBasedOnSceneAngle::Sys::OnUpdateInstance(MirrorPositionBasedOnSceneAngle& c) {
  const std::optional<float> angle = SceneAngle(c);
  // The transform keeps its last position until the reference names a scene.
  if (!angle) return;
  // With offset 5, an angle of 180 gives x = 5 and an angle of 0 gives x = -5. World y and z are
  // overwritten with 0 on each run.
  c.transform().SetPosition({PlaysLeft(*angle) ? c.offset : -c.offset, 0, 0});
}

void MirrorRotationBasedOnSceneAngle::Sys::OnUpdateInstance(MirrorRotationBasedOnSceneAngle& c) {
  const std::optional<float> angle = SceneAngle(c);
  if (!angle) return;
  // Two facings only: an angle of 150 gives 0 here, where TransformRotationFromSceneAngle would
  // give 150.
  c.transform().SetRotationZ(PlaysLeft(*angle) ? 0.0f : 180.0f);
}

void TransformRotationFromSceneAngle::Sys::OnUpdateInstance(TransformRotationFromSceneAngle& c) {
  const std::optional<float> angle = SceneAngle(c);
  if (!angle) return;
  c.transform().SetRotationZ(*angle);
}

template void engine::ComponentRegistry::Register<MirrorPositionBasedOnSceneAngle>();
template void engine::ComponentRegistry::Register<MirrorRotationBasedOnSceneAngle>();
template void engine::ComponentRegistry::Register<TransformRotationFromSceneAngle>();
template void SystemRegistry::Register<MirrorPositionBasedOnSceneAngle::Sys>(std::string_view);
template void SystemRegistry::Register<MirrorRotationBasedOnSceneAngle::Sys>(std::string_view);
template void SystemRegistry::Register<TransformRotationFromSceneAngle::Sys>(std::string_view);

}  // namespace kestrune
