/*
 * Systems that carry positions, directions and radii between components. Four update systems push
 * an object's Position2D to a target, place a transform inside a rectangle, turn an angle and a
 * magnitude into a Position2D, and save a camera-relative direction with a scene; a reactive one
 * picks a radius on enable. They hand data on only through the components they read and write, so
 * whether a reader sees this frame's value or the last one depends on the order in which the
 * systems run, which is not set here.
 */
#include "geometry/components/positions/place_position.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/random.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/vector_math.h"
#include "presentation/camera/camera_group.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

void SetPosition2D::DescribeFields(engine::FieldSet<SetPosition2D>& f) {
  f.Add("targetObject", &SetPosition2D::targetObject);
}
void SetPositionInRectangle::DescribeFields(engine::FieldSet<SetPositionInRectangle>& f) {
  f.Add("normalizedPosition", &SetPositionInRectangle::normalizedPosition, {-1e6, 1e6})
      .Add("rectangleObject", &SetPositionInRectangle::rectangleObject);
}
void AngleMagnitudeToPosition2D::DescribeFields(engine::FieldSet<AngleMagnitudeToPosition2D>& f) {
  f.Add("angle", &AngleMagnitudeToPosition2D::angle, {-1e5, 1e5})
      .Add("magnitude", &AngleMagnitudeToPosition2D::magnitude, {-1e6, 1e6});
}
void SaveOutputAngleFromDirection2D::DescribeFields(engine::FieldSet<SaveOutputAngleFromDirection2D>& f) {
  f.Add("directionObject", &SaveOutputAngleFromDirection2D::directionObject);
}
void Size::DescribeFields(engine::FieldSet<Size>& f) { f.Add("size", &Size::size, {0, 1e6}); }
void RandomizedRadius::DescribeFields(engine::FieldSet<RandomizedRadius>& f) {
  f.Add("minRadius", &RandomizedRadius::minRadius, {0, 1e4})
      .Add("maxRadius", &RandomizedRadius::maxRadius, {0, 1e4});
}

// Each write lands at once. When a target is itself the source of another SetPosition2D, the
// visiting order decides whether the old or the new value is passed on, and when two sources share
// a target the one visited last wins.
void SetPosition2D::Sys::OnUpdate() {
  ForEach<SetPosition2D, Position2D>([](SetPosition2D& c, Position2D& own) {
    const engine::GameObject& target = RequireObject(c.targetObject, c.gameObject(), "targetObject");
    RequireComponent<Position2D>(target, "SetPosition2D's targetObject").position = own.position;
  });
}

void SetPositionInRectangle::Sys::OnUpdateInstance(SetPositionInRectangle& c) {
  const engine::GameObject& rectObject = RequireObject(c.rectangleObject, c.gameObject(), "rectangleObject");
  const Rectangle& r =
      RequireComponent<WorldRectangle>(rectObject, "SetPositionInRectangle's rectangleObject").rect;
  // Without the clamp, values beyond 0 to 1 would extrapolate past the edges. For a rectangle from
  // x 2 to 6, 0.25 gives 2 + 4 * 0.25 = 3, while 1.5 is cut to 1 and gives 6.
  const glm::vec2 n = glm::clamp(c.normalizedPosition, glm::vec2(0), glm::vec2(1));
  glm::vec2 p(r.xMin() + (r.xMax() - r.xMin()) * n.x, r.yMin() + (r.yMax() - r.yMin()) * n.y);
  // The offset is optional and is added after the clamp, in world units, so it can carry the
  // object outside the rectangle.
  if (auto* offset = c.gameObject().GetComponent<Position2D>()) p += offset->position;
  // Sets the world position with z 0, so a depth given to the object elsewhere is lost on each
  // update.
  c.transform().SetPosition({p, 0});
}

// Overwrites the whole Position2D, which must exist on the same object. An offset written there by
// another system does not survive the next update.
void AngleMagnitudeToPosition2D::Sys::OnUpdateInstance(AngleMagnitudeToPosition2D& c) {
  RequireComponent<Position2D>(c.gameObject(), "AngleMagnitudeToPosition2D").position =
      mathutils::angleToVector(c.angle, c.magnitude);
}

void SaveOutputAngleFromDirection2D::Sys::OnUpdateInstance(SaveOutputAngleFromDirection2D& c) {
  const auto* reference = c.gameObject().GetComponent<GameSceneReference>();
  // An object not linked to a scene has nowhere to save to. Leaving here, before the lookups
  // below, means that neither a direction object nor a camera group is needed in that case.
  if (!reference || !reference->sceneObject) return;
  const engine::GameObject& directionObject =
      RequireObject(c.directionObject, c.gameObject(), "directionObject");
  const glm::vec2 d =
      RequireComponent<Direction2D>(directionObject, "SaveOutputAngleFromDirection2D").direction;
  // Uses the first CameraGroup instance, which belongs to no particular object. Once a scene is
  // linked, having none is an error that names this object, not a silent skip.
  CameraGroup* group = FirstInstance<CameraGroup>::Object();
  if (!group)
    throw std::runtime_error("SaveOutputAngleFromDirection2D on " + c.gameObject().name() +
                             ": no camera group");
  const engine::GameObject& camera =
      RequireObject(group->firstCameraObject, group->gameObject(), "firstCameraObject");
  // Taking the camera's roll out of the direction stores it as it appears on screen. With the
  // camera rolled by 30 degrees, a world direction at 90 degrees is passed to SaveAngle as a
  // vector at 60.
  const float roll = camera.transform().rotationZ();
  SceneState_AngleUtils::SaveAngle(reference->sceneObject.ref(), mathutils::rotate(d, -roll));
}

// Draws once and gives the same number to both components, so the collider agrees with the Radius.
// The Radius is required, the collider optional. Each enable draws again and replaces the previous
// radius.
void RandomizeRadiusSystem_Reactive::OnEnable(RandomizedRadius& c) {
  const float r = engine::Random::Range(c.minRadius, c.maxRadius);
  RequireComponent<Radius>(c.gameObject(), "RandomizedRadius").value = r;
  if (auto* collider = c.gameObject().GetComponent<engine::CircleCollider2D>()) collider->radius = r;
}

// Explicit instantiation emits the code of Register for these types in this translation unit, so
// callers elsewhere can link to it. It calls nothing, so a component is not registered merely by
// being listed.
template void engine::ComponentRegistry::Register<SetPosition2D>();
template void engine::ComponentRegistry::Register<SetPositionInRectangle>();
template void engine::ComponentRegistry::Register<AngleMagnitudeToPosition2D>();
template void engine::ComponentRegistry::Register<SaveOutputAngleFromDirection2D>();
template void engine::ComponentRegistry::Register<Size>();
template void engine::ComponentRegistry::Register<RandomizedRadius>();
// The order of these lines has no effect on the order in which the systems run. Size is absent
// because it is plain data without a system here.
template void SystemRegistry::Register<SetPositionInRectangle::Sys>(std::string_view);
template void SystemRegistry::Register<AngleMagnitudeToPosition2D::Sys>(std::string_view);
template void SystemRegistry::Register<SetPosition2D::Sys>(std::string_view);
template void SystemRegistry::Register<SaveOutputAngleFromDirection2D::Sys>(std::string_view);
template void SystemRegistry::Register<RandomizeRadiusSystem_Reactive>(std::string_view);

}  // namespace kestrune
