/*
 * Keeps the characters of a group inside a rectangle or a circle, either by pushing strays back or
 * by hiding them. Each shape has its own systems over the same two components, and a system that
 * does not find its shape on the referenced object returns without acting. The physics systems add
 * forces to the members' body states; the visibility systems judge the whole group on enable, then
 * the wrapped members on each update, and disabling shows the group again. The enable and disable
 * paths log exceptions, while the update paths let them through.
 */
#include "physics/characters/constrained_mass.h"

#include <glm/geometric.hpp>

#include "characters/bounds/character_group_wrap.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/shape_components.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/circle.h"

namespace kestrune {

namespace {

// The shape component S on the object named by the ShapeObjectReference on `owner`, or null.
template <class S>
const S* FindShape(const engine::Component& owner, const char* neededBy) {
  // The ShapeObjectReference itself is required, but an empty reference or a shape of another kind
  // gives null. That null is how the rectangle and circle systems share one component: each takes
  // it as "not mine" and returns.
  const auto& reference = RequireComponent<ShapeObjectReference>(owner.gameObject(), neededBy);
  const engine::GameObject* shape = reference.shapeObject.get();
  return shape ? shape->GetComponent<S>() : nullptr;
}

// Returns a reference, so callers do no null check: both the target object and its CharacterGroup
// go through the Require helpers. Callers look up the shape first, so a system of the other shape
// never gets as far as asking for the group.
CharacterGroup& TargetGroup(const engine::Handle<engine::GameObject>& targetGroupObject,
                            const engine::Component& owner, const char* neededBy) {
  const engine::GameObject& object = RequireObject(targetGroupObject, owner.gameObject(), "targetGroupObject");
  return RequireComponent<CharacterGroup>(object, neededBy);
}

// Visits the members in list order and skips entries whose character is gone, so actions can take
// a reference.
template <class F>
void ForEachMember(const CharacterGroup& group, F&& action) {
  for (const auto& member : group.groupObjects)
    if (Character* character = member.get()) action(*character);
}

// Narrows ForEachMember to members with collision enabled and hands over the body state as well,
// since that is where the forces are added.
template <class F>
void ForEachCollidingMember(const CharacterGroup& group, F&& action) {
  ForEachMember(group, [&](Character& character) {
    CharacterPhysicsRigidbodyState& state = character.bodyState();
    if (state.collisionEnabled) action(character, state);
  });
}

// The enable and disable reactions run inside an enable notification: a missing piece is said,
// not thrown through the caller.
template <class F>
void Reacting(const ConstrainedMassVisibility& c, F&& action) {
  // The shape and group lookups belong inside the action, or their exceptions would escape.
  // Members already handled before a throw keep their new visibility.
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ConstrainedMassVisibility on ") + c.gameObject().name() + ": " + e.what());
  }
}

}  // namespace

void ConstrainedMassPhysics::DescribeFields(engine::FieldSet<ConstrainedMassPhysics>& f) {
  f.Add("targetGroupObject", &ConstrainedMassPhysics::targetGroupObject)
      .Add("forceMultiplier", &ConstrainedMassPhysics::forceMultiplier, {0, 1e5});
}
void ConstrainedMassVisibility::DescribeFields(engine::FieldSet<ConstrainedMassVisibility>& f) {
  f.Add("targetGroupObject", &ConstrainedMassVisibility::targetGroupObject);
}

// Compares squared lengths, which gives the same answer as comparing distances without a square
// root. With radius 5 and an offset of (3, 4) the test is 25 < 25, so a member exactly on the rim
// is hidden.
void ConstrainedMassShapeCircleUtils::UpdateVisibility(const CircleComponent& circle, Character& character) {
  const glm::vec2 d = character.visiblePosition() - circle.circle.center;
  const float r = circle.circle.radius;
  CharacterGroupWrapUtils::SetVisible(character, glm::dot(d, d) < r * r);
}

void ConstrainedMassShapeRectUtils::UpdateVisibility(const WorldRectangle& rectangle, Character& character) {
  CharacterGroupWrapUtils::SetVisible(character, rectangle.rect.Contains(character.visiblePosition()));
}

// Treats the axes separately, so a member past a corner is pushed on both at once, while one
// inside the rectangle gets no force. The comparisons are strict: a member exactly on xMax is not
// pushed, although the visibility test counts that edge as outside.
void ConstrainedMassShapeRectPhysicsSystem::OnUpdateInstance(ConstrainedMassPhysics& c) {
  const auto* rectangle = FindShape<WorldRectangle>(c, "ConstrainedMassPhysics");
  if (!rectangle) return;
  const Rectangle& o = rectangle->rect;
  const float k = c.forceMultiplier;
  ForEachCollidingMember(TargetGroup(c.targetGroupObject, c, "ConstrainedMassPhysics"),
                         [&](Character& character, CharacterPhysicsRigidbodyState& state) {
                           // The overshoot is measured at the visible position, the same point the
                           // visibility systems test, while the force goes to the body state.
                           const glm::vec2 p = character.visiblePosition();
                           glm::vec2 force{0, 0};
                           // With xMax 10, a member at x 12 and multiplier 1000, the force is (10
                           // - 12) * 1000 = -2000, back towards the edge.
                           if (p.x > o.xMax()) force.x += (o.xMax() - p.x) * k;
                           if (p.x < o.xMin()) force.x += (o.xMin() - p.x) * k;
                           if (p.y < o.yMin()) force.y += (o.yMin() - p.y) * k;
                           if (p.y > o.yMax()) force.y += (o.yMax() - p.y) * k;
                           if (force != glm::vec2(0, 0)) CharacterPhysicsRigidbodyStateUtils::AddForce(state, force);
                         });
}

void ConstrainedMassShapeCirclePhysicsSystem::OnUpdateInstance(ConstrainedMassPhysics& c) {
  const auto* circle = FindShape<CircleComponent>(c, "ConstrainedMassPhysics");
  if (!circle) return;
  ForEachCollidingMember(TargetGroup(c.targetGroupObject, c, "ConstrainedMassPhysics"),
                         [&](Character& character, CharacterPhysicsRigidbodyState& state) {
                           const glm::vec2 p = character.visiblePosition();
                           glm::vec2 clamped;
                           // clamped has no value of its own before the call and is read only when
                           // Clamp returns true. The force runs from the member to that point and
                           // grows with the gap: 3 units at multiplier 1000 give 3000.
                           if (CircleUtils::Clamp(p, circle->circle, clamped))
                             CharacterPhysicsRigidbodyStateUtils::AddForce(state, (clamped - p) * c.forceMultiplier);
                         });
}

// Goes through the wrapped list, not the whole group, so members that were not wrapped keep the
// visibility they had. The CharacterGroupWrap is required only after a rectangle is found.
void ConstrainedMassShapeRectVisibilityUpdateSystem::OnUpdateInstance(ConstrainedMassVisibility& c) {
  const auto* rectangle = FindShape<WorldRectangle>(c, "ConstrainedMassVisibility");
  if (!rectangle) return;
  const auto& wrap = RequireComponent<CharacterGroupWrap>(c.gameObject(), "ConstrainedMassVisibility");
  for (const auto& member : wrap.wrapped)
    if (Character* character = member.get()) ConstrainedMassShapeRectUtils::UpdateVisibility(*rectangle, *character);
}

// Circle counterpart of the rectangle update, over the same wrapped list; with no CircleComponent
// on the shape object it returns before the wrap is required.
void ConstrainedMassShapeCircleVisibilityUpdateSystem::OnUpdateInstance(ConstrainedMassVisibility& c) {
  const auto* circle = FindShape<CircleComponent>(c, "ConstrainedMassVisibility");
  if (!circle) return;
  const auto& wrap = RequireComponent<CharacterGroupWrap>(c.gameObject(), "ConstrainedMassVisibility");
  for (const auto& member : wrap.wrapped)
    if (Character* character = member.get()) ConstrainedMassShapeCircleUtils::UpdateVisibility(*circle, *character);
}

// Uses the group and needs no CharacterGroupWrap, so members that have not been wrapped get their
// first state here as well. Without a rectangle nothing is changed, which leaves the work to the
// circle system.
void ConstrainedMassShapeRectVisibilityReactiveSystem::OnEnable(ConstrainedMassVisibility& c) {
  Reacting(c, [&] {
    const auto* rectangle = FindShape<WorldRectangle>(c, "ConstrainedMassVisibility");
    if (!rectangle) return;
    ForEachMember(TargetGroup(c.targetGroupObject, c, "ConstrainedMassVisibility"), [&](Character& character) {
      ConstrainedMassShapeRectUtils::UpdateVisibility(*rectangle, character);
    });
  });
}

// Same pass for a circle; an object whose shape is a rectangle ends at the null check without a
// log entry.
void ConstrainedMassShapeCircleVisibilityReactiveSystem::OnEnable(ConstrainedMassVisibility& c) {
  Reacting(c, [&] {
    const auto* circle = FindShape<CircleComponent>(c, "ConstrainedMassVisibility");
    if (!circle) return;
    ForEachMember(TargetGroup(c.targetGroupObject, c, "ConstrainedMassVisibility"), [&](Character& character) {
      ConstrainedMassShapeCircleUtils::UpdateVisibility(*circle, character);
    });
  });
}

// Needs no shape, so one system serves both kinds and members reappear even if the shape object is
// gone. The target group must still be found; failing that, the error is logged and hidden members
// stay hidden.
void ConstrainedMassVisibilityReactiveSystem::OnDisable(ConstrainedMassVisibility& c) {
  Reacting(c, [&] {
    ForEachMember(TargetGroup(c.targetGroupObject, c, "ConstrainedMassVisibility"),
                  [](Character& character) { CharacterGroupWrapUtils::SetVisible(character, true); });
  });
}

template void engine::ComponentRegistry::Register<ConstrainedMassPhysics>();
template void engine::ComponentRegistry::Register<ConstrainedMassVisibility>();
template void SystemRegistry::Register<ConstrainedMassShapeRectPhysicsSystem>(std::string_view);
template void SystemRegistry::Register<ConstrainedMassShapeCirclePhysicsSystem>(std::string_view);
template void SystemRegistry::Register<ConstrainedMassShapeRectVisibilityUpdateSystem>(std::string_view);
template void SystemRegistry::Register<ConstrainedMassShapeCircleVisibilityUpdateSystem>(std::string_view);
template void SystemRegistry::Register<ConstrainedMassShapeRectVisibilityReactiveSystem>(std::string_view);
template void SystemRegistry::Register<ConstrainedMassShapeCircleVisibilityReactiveSystem>(std::string_view);
template void SystemRegistry::Register<ConstrainedMassVisibilityReactiveSystem>(std::string_view);

}  // namespace kestrune
