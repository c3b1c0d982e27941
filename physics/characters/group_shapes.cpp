/*
 * Sizes a circle or a square from a group's member count and first member radius, and pushes
 * members that are outside back in. Members inside get no force, so a shape acts as a soft wall
 * and not as a constant pull to the centre. The circle splits the work over two systems joined by
 * the object's Radius: one writes it, the other reads it as the boundary. The square does both in
 * one update, keeps its result in shape.size and writes Radius only as an output.
 */
#include "physics/characters/group_shapes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "characters/groups/group_shape_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/logging/debug_extension.h"
#include "framework/logging/debug_output.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/require.h"
#include "geometry/math/circle_packing.h"
#include "geometry/math/float_math.h"
#include "geometry/math/square_packing.h"

namespace kestrune {

namespace {

// Below this the packing tables give no size (and the square's centre ring would divide by it).
constexpr float kSmallestMemberRadius = 0.001f;

// The first member's radius, or nothing (said once per component) when it is too small to size
// a shape by.
template <class Shape>
bool MemberRadius(Shape& shape, const CharacterGroup& group, float& radius) {
  // Written even when the result is false, so a caller may use radius only after a true return.
  radius = CharacterGroupUtils::GetCharacterRadius(group);
  if (radius >= kSmallestMemberRadius) return true;
  // The flag is set here and not cleared on recovery, so a radius that becomes usable and then
  // drops again gives no second warning.
  if (!shape.warnedZeroMemberRadius) {
    shape.warnedZeroMemberRadius = true;
    engine::Log::Warning(std::string(Shape::kTypeName) + " on " + shape.gameObject().name() +
                         ": the first member's radius is 0, so the group shape keeps its last size");
  }
  return false;
}

// Calls action(character) for each member the shape forces may push.
template <class F>
void ForEachShapedMember(const CharacterGroup& group, F&& action) {
  // Null handles and blocked members are passed over here only; the sizing code uses
  // groupObjects.size() and so still reserves room for them.
  for (const auto& member : group.groupObjects) {
    Character* character = member.get();
    if (!character || GroupShapeUtils::IsShapePhysicsBlocked(*character)) continue;
    action(*character);
  }
}

void AddForce(Character& character, glm::vec2 force) {
  CharacterPhysicsRigidbodyStateUtils::AddForce(character.bodyState(), force);
}

// With a DebugOutput on the shape's object: the force as a blue arrow from the member, at a tenth
// of its size, for `duration` seconds (0: this frame).
void ShowForce(bool show, const Character& character, glm::vec2 force, float duration) {
  if (!show) return;
  DebugExtension::DebugArrow2D(glm::vec3(character.physicsPosition(), 0), glm::vec3(force * 0.1f, 0),
                               engine::Color{0, 0, 1, 1}, 0.4f, duration);
}

}  // namespace

// A fade band of 0 would make InverseLerp's range empty and the shape push nothing.
void CircleGroupShape::DescribeFields(engine::FieldSet<CircleGroupShape>& f) {
  f.Add("forceFadeDistance", &CircleGroupShape::forceFadeDistance, {0.001, 100})
      .Add("minRadius", &CircleGroupShape::minRadius, {0, 1e4})
      .Add("additionalRadius", &CircleGroupShape::additionalRadius, {-1e4, 1e4})
      .Add("forceToTargetCenterMultiplier", &CircleGroupShape::forceToTargetCenterMultiplier, {-1e5, 1e5});
}

void RectGroupShape::DescribeFields(engine::FieldSet<RectGroupShape>& f) {
  f.Add("rotation", &RectGroupShape::rotation, {-1e5, 1e5})
      .Add("ringCenterRadius", &RectGroupShape::ringCenterRadius, {0, 1e4})
      .Add("forceFadeDistance", &RectGroupShape::forceFadeDistance, {0.001, 100})
      .Add("minSideLength", &RectGroupShape::minSideLength, {0, 1e4})
      .Add("additionalRadius", &RectGroupShape::additionalRadius, {-1e4, 1e4})
      .Add("forceToTargetCenterMultiplier", &RectGroupShape::forceToTargetCenterMultiplier, {-1e5, 1e5});
}

void CircleGroupShape::OnEnable() {
  AutoSystemData<CircleGroupShape>::OnEnable();
  // Sized at once when its companions are there; the tick's own update reports what is missing.
  if (!GetComponent<Radius>() || !GetComponent<CharacterGroup>()) return;
  // A failure is logged and not passed on, so that a sizing problem does not break off enabling
  // the component.
  try {
    CircleGroupShapeUtils::UpdateRadius(*this);
  } catch (const std::exception& e) {
    engine::Log::Error("CircleGroupShape on " + gameObject().name() + ": " + e.what());
  }
}

void CircleGroupShapeUtils::UpdateRadius(CircleGroupShape& shape) {
  Radius& radius = RequireComponent<Radius>(shape.gameObject(), "CircleGroupShape");
  const auto& group = RequireComponent<CharacterGroup>(shape.gameObject(), "CircleGroupShape");
  float memberRadius = 0;
  // Leaves radius.value untouched, so the circle keeps its last usable size.
  if (!MemberRadius(shape, group, memberRadius)) return;
  const int count = static_cast<int>(group.groupObjects.size());
  // The minimum is applied after additionalRadius, so a negative addition cannot take the circle
  // below minRadius. With the defaults, a packed radius of 2.5 becomes 2.4, and one of 0.05 would
  // become -0.05 and is raised to 0.
  radius.value = std::max(shape.minRadius, CirclePacking::GetRadius(0, count, memberRadius) + shape.additionalRadius);
}

void CircleGroupShapeSystem_EarlyPhysicsUpdate::OnUpdateInstance(CircleGroupShape& shape) {
  CircleGroupShapeUtils::UpdateRadius(shape);
}

void CircleGroupShapeSystem_PhysicsUpdate::OnUpdateInstance(CircleGroupShape& shape) {
  const float radius = RequireComponent<Radius>(shape.gameObject(), "CircleGroupShape").value;
  const auto& group = RequireComponent<CharacterGroup>(shape.gameObject(), "CircleGroupShape");
  const glm::vec3 c = shape.transform().position();
  const glm::vec2 center{c.x, c.y};
  const bool debug = shape.GetComponent<DebugOutput>() != nullptr;
  ForEachShapedMember(group, [&](Character& character) {
    const glm::vec2 d = center - character.physicsPosition();
    const float length = glm::length(d);
    if (length <= 0) return;  // on the centre: inside, and no direction to pull along
    // t is the position within the fade band. For radius 2 and a band of 0.1, a member at distance
    // 2.05 has t = 0.5 and gets half of the multiplier, 400 by default.
    const float t = InverseLerp(radius, radius + shape.forceFadeDistance, length);
    if (!(t > 0)) return;
    const glm::vec2 force = d / length * shape.forceToTargetCenterMultiplier * t;
    AddForce(character, force);
    ShowForce(debug, character, force, PhysicsTime::dt);  // until the next physics step
  });
}

void RectGroupShapeSystem_PhysicsUpdate::OnUpdateInstance(RectGroupShape& shape) {
  Radius& radius = RequireComponent<Radius>(shape.gameObject(), "RectGroupShape");
  const auto& group = RequireComponent<CharacterGroup>(shape.gameObject(), "RectGroupShape");
  // Taken before the resize below, so Radius describes the square of the previous tick: the
  // initial 1 x 1 size gives 0.707 on the first run, even if the square then grows to 3 x 3, whose
  // value of 2.12 follows one tick later.
  radius.value = shape.size.x * 0.5f * 1.4142135f;

  float r = 0;
  if (MemberRadius(shape, group, r)) {
    // The ring's radius in units of member radii; MemberRadius has ruled out a divisor near zero.
    // With a ring of 2 and members of 0.5, k is 4, and the places that fit in such a circle are
    // added to the member count, which makes the square larger. A ring no larger than one member
    // reserves nothing.
    const float k = shape.ringCenterRadius / r;
    const int reserved = k > 1 ? CirclePacking::GetCount(k) : 0;
    const int count = reserved + static_cast<int>(group.groupObjects.size());
    // The table's side length is in member radii, hence the factor r. If this block is skipped,
    // the push below still runs with the last size.
    const float side = std::max(shape.minSideLength, r * SquarePacking::GetSideLength(count) + shape.additionalRadius);
    shape.size = {side, side};
  }

  // The square's frame: at the group object, turned by its own rotation and `rotation`, scale 1.
  const engine::Transform& transform = shape.transform();
  const glm::vec3 origin = transform.position();
  const float angle = glm::radians(transform.rotationZ() + shape.rotation);
  const glm::vec2 ax{std::cos(angle), std::sin(angle)};
  // ax turned a quarter turn counter-clockwise. Both are unit vectors, so the dot products below
  // give the member's coordinates in the square's frame and ax * wx + ay * wy turns the push back
  // into world space.
  const glm::vec2 ay{-ax.y, ax.x};
  const float h = shape.size.x / 2, g = shape.size.y / 2, f = shape.forceFadeDistance;
  const bool debug = shape.GetComponent<DebugOutput>() != nullptr;
  ForEachShapedMember(group, [&](Character& character) {
    const glm::vec2 offset = character.physicsPosition() - glm::vec2(origin.x, origin.y);
    const glm::vec2 q{glm::dot(offset, ax), glm::dot(offset, ay)};
    // Signed weights per axis: positive beyond the low side, negative beyond the high side, zero
    // between them. This relies on InverseLerp being clamped to 0..1. For a side of 3 and a band
    // of 0.1, q.x = 1.55 gives wx = 0 - 0.5, half the force back toward the square. Past a corner
    // both axes push, so the total can reach 1.41 times the multiplier.
    const float wx = InverseLerp(-h, -h - f, q.x) - InverseLerp(h, h + f, q.x);
    const float wy = InverseLerp(-g, -g - f, q.y) - InverseLerp(g, g + f, q.y);
    if (wx == 0 && wy == 0) return;
    const glm::vec2 force = (ax * wx + ay * wy) * shape.forceToTargetCenterMultiplier;
    AddForce(character, force);
    ShowForce(debug, character, force, 0);
  });
}

template void engine::ComponentRegistry::Register<CircleGroupShape>();
template void engine::ComponentRegistry::Register<RectGroupShape>();
template void SystemRegistry::Register<CircleGroupShapeSystem_EarlyPhysicsUpdate>(std::string_view);
template void SystemRegistry::Register<CircleGroupShapeSystem_PhysicsUpdate>(std::string_view);
template void SystemRegistry::Register<RectGroupShapeSystem_PhysicsUpdate>(std::string_view);

}  // namespace kestrune
