/*
 * Hands float values on to positions, scene angles, character radii, tick intervals and camera
 * zoom, one system per consumer component. Most of the inputs come from another object through a
 * handle, while the radius consumer reads its own FloatValue. Clamp01 guards the two consumers
 * that interpolate, and Finite guards the angle and the radius. Both throw before the target is
 * written, so a refused value leaves the target as it was.
 */
#include "logic/sources/float_value_consumers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/require.h"
#include "logic/sources/time_counter.h"
#include "presentation/camera/camera_zoom_spring.h"
#include "scenes/values/float_int_value_utils.h"
#include "scenes/values/float_value.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

namespace {
// Field limits for the two target positions of FloatValueLerpPosition.
constexpr engine::NumberRange kWorld{-1e6, 1e6};

// The finite value a consumer hands on, or an error naming the node and its source.
template <class Node>
float Finite(float value, const Node& node, const char* what) {
  // isfinite is false for NaN and for both infinities, so either kind ends in the error below.
  if (std::isfinite(value)) return value;
  throw std::runtime_error(std::string(Node::kTypeName) + " on " + node.gameObject().name() + ": " + what + " is " +
                           std::to_string(value) + ", not a finite number");
}

// Accepts a FloatValue only; an object that carries just an IntValue does not satisfy it. field
// names the handle in both lookups, so pass the name used in DescribeFields.
float SourceFloat(const engine::Handle<engine::GameObject>& handle, const engine::Component& node, const char* field) {
  const engine::GameObject& object = RequireObject(handle, node.gameObject(), field);
  return RequireComponent<FloatValue>(object, field).value;
}

// An interpolation parameter clamped to 0..1 (an infinite one to its end); an undefined one is refused.
template <class Node>
float Clamp01(float t, const Node& node, const char* what) {
  // This test has to come before the clamp: comparisons with NaN are false, so std::clamp would
  // return the NaN unchanged and it would spread into the target. Infinities need no test, as they
  // clamp to 0 or 1.
  if (std::isnan(t))
    throw std::runtime_error(std::string(Node::kTypeName) + " on " + node.gameObject().name() + ": " + what +
                             " is not a number");
  return std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void FloatValueLerpPosition::DescribeFields(engine::FieldSet<FloatValueLerpPosition>& f) {
  f.Add("floatValueObject", &FloatValueLerpPosition::floatValueObject)
      .Add("targetPosition1", &FloatValueLerpPosition::targetPosition1, kWorld)
      .Add("targetPosition2", &FloatValueLerpPosition::targetPosition2, kWorld);
}
void FloatValueToSceneAngle::DescribeFields(engine::FieldSet<FloatValueToSceneAngle>& f) {
  f.Add("floatValueObject", &FloatValueToSceneAngle::floatValueObject);
}
void FloatValueToGroupCharacterRadius::DescribeFields(engine::FieldSet<FloatValueToGroupCharacterRadius>& f) {
  f.Add("groupObject", &FloatValueToGroupCharacterRadius::groupObject);
}
void FloatValueToTimeCounterInterval::DescribeFields(engine::FieldSet<FloatValueToTimeCounterInterval>& f) {
  f.Add("sourceObject", &FloatValueToTimeCounterInterval::sourceObject);
}
void FloatValueToZoom::DescribeFields(engine::FieldSet<FloatValueToZoom>& f) {
  // The bounds of the zoom spring's own target.
  f.Add("floatValueObject", &FloatValueToZoom::floatValueObject).Add("zoomRange", &FloatValueToZoom::zoomRange, {0, 1000});
}

void FloatValueLerpPosition::Sys::OnUpdateInstance(FloatValueLerpPosition& consumer) {
  const float t = Clamp01(SourceFloat(consumer.floatValueObject, consumer, "floatValueObject"), consumer,
                          "the FloatValue of floatValueObject");
  // From (0, 0, 0) to (10, 4, 0) a value of 0.25 gives (2.5, 1, 0). A value of 3 is clamped to 1
  // and gives the second target.
  const glm::vec3 p = consumer.targetPosition1 + (consumer.targetPosition2 - consumer.targetPosition1) * t;
  // Only one of the two is written. With a Position2D the z of the result is dropped and the
  // transform is not touched here.
  if (auto* position = consumer.GetComponent<Position2D>())
    position->position = {p.x, p.y};
  else
    consumer.transform().SetPosition(p);
}

void FloatValueToSceneAngle::Sys::OnUpdateInstance(FloatValueToSceneAngle& consumer) {
  // The angle is checked but neither clamped nor wrapped here, so 370 is passed on as 370.
  const float angle = Finite(SourceFloat(consumer.floatValueObject, consumer, "floatValueObject"), consumer,
                             "the FloatValue of floatValueObject");
  const auto& reference = RequireComponent<GameSceneReference>(consumer.gameObject(), "FloatValueToSceneAngle");
  SceneState_AngleUtils::SaveAngle(RequireObject(reference.sceneObject, consumer.gameObject(), "GameSceneReference.sceneObject"),
                                   angle);
}

void FloatValueToGroupCharacterRadius::Sys::OnUpdateInstance(FloatValueToGroupCharacterRadius& consumer) {
  // Read and checked once, ahead of the loop, so a value that is not finite throws before the
  // first character is changed and the group is not left with mixed radii.
  const float radius = Finite(RequireComponent<FloatValue>(consumer.gameObject(), "FloatValueToGroupCharacterRadius").value,
                              consumer, "the own FloatValue");
  const engine::GameObject& object = RequireObject(consumer.groupObject, consumer.gameObject(), "groupObject");
  const auto& group = RequireComponent<CharacterGroup>(object, "FloatValueToGroupCharacterRadius.groupObject");
  for (const auto& member : group.groupObjects) {
    Character* character = member.get();
    // Members without a live Character, and characters without a radius component, are passed
    // over; the rest of the group still gets the radius.
    if (!character || !character->radiusComponent) continue;
    // The body state and the radius component go into the same call, so do not write the component
    // alone here.
    CharacterPhysicsRigidbodyStateUtils::SetRadius(character->bodyState(), character->radiusComponent.ref(), radius);
  }
}

void FloatValueToTimeCounterInterval::Sys::OnUpdateInstance(FloatValueToTimeCounterInterval& consumer) {
  // The counter belongs to the consumer's own object; sourceObject supplies only the number. The
  // interval is assigned again at each update, so a value set on the counter by other code lasts
  // until this system next runs.
  auto& counter = RequireComponent<TimeCounter>(consumer.gameObject(), "FloatValueToTimeCounterInterval");
  counter.tickInterval = SourceFloat(consumer.sourceObject, consumer, "sourceObject");
}

void FloatValueToZoom::Sys::OnUpdate() {
  ForEach<FloatValueToZoom, CameraZoomSpring>([](FloatValueToZoom& consumer, CameraZoomSpring& spring) {
    const engine::GameObject& source = RequireObject(consumer.floatValueObject, consumer.gameObject(), "floatValueObject");
    // GetValue is used in place of SourceFloat so that the source may hold an int. After clamping,
    // an int picks an end of the range: 0 or less gives min, 1 or more gives max.
    const float t = Clamp01(FloatIntValueUtils::GetValue(source), consumer, "the value of floatValueObject");
    // With a zoomRange of 2 to 6 a value of 0.25 gives 2 + 4 * 0.25 = 3. The default range of 1 to
    // 1 gives 1 for any accepted value.
    spring.targetZoom = consumer.zoomRange.min + (consumer.zoomRange.max - consumer.zoomRange.min) * t;
  });
}

template void engine::ComponentRegistry::Register<FloatValueLerpPosition>();
template void engine::ComponentRegistry::Register<FloatValueToSceneAngle>();
template void engine::ComponentRegistry::Register<FloatValueToGroupCharacterRadius>();
template void engine::ComponentRegistry::Register<FloatValueToTimeCounterInterval>();
template void engine::ComponentRegistry::Register<FloatValueToZoom>();
// Register takes the system's name as an argument, so the name is chosen where the system is
// registered, not here.
template void SystemRegistry::Register<FloatValueLerpPosition::Sys>(std::string_view);
template void SystemRegistry::Register<FloatValueToSceneAngle::Sys>(std::string_view);
template void SystemRegistry::Register<FloatValueToGroupCharacterRadius::Sys>(std::string_view);
template void SystemRegistry::Register<FloatValueToTimeCounterInterval::Sys>(std::string_view);
template void SystemRegistry::Register<FloatValueToZoom::Sys>(std::string_view);

}  // namespace kestrune
