/*
 * Brings out-of-bounds group members back across a rectangle by shifting each one a whole number
 * of widths or heights, chosen so that it lands in the copy of the rectangle around the centre.
 * Each update rebuilds the list of wrapped members, which other code can read until the next
 * update. A separate helper shows or hides a character by switching its sprite, collider and
 * velocity together.
 */
#include "characters/bounds/character_group_wrap.h"

#include <cmath>

#include "animation_sound/animation/sprite_animation_rendering_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {

void CharacterGroupWrap::DescribeFields(engine::FieldSet<CharacterGroupWrap>& f) {
  // The wrapped list and the warning flag are run-time state and are not described as fields.
  f.Add("wrapRectangleObject", &CharacterGroupWrap::wrapRectangleObject)
      .Add("targetGroupObject", &CharacterGroupWrap::targetGroupObject)
      .Add("resetOnWrap", &CharacterGroupWrap::resetOnWrap)
      .Add("doWrapX", &CharacterGroupWrap::doWrapX)
      .Add("doWrapY", &CharacterGroupWrap::doWrapY);
}

namespace {

// An axis that is wrapped must have a size to divide by.
bool UsableAxis(bool wrapped, float size) { return !wrapped || (size != 0 && std::isfinite(size)); }

}  // namespace

void CharacterGroupWrap::Sys::OnUpdateInstance(CharacterGroupWrap& wrap) {
  // Emptied before the lookups and the early return, so an update that wraps nothing leaves no
  // members from the previous one.
  wrap.wrapped.clear();
  const engine::GameObject& owner = wrap.gameObject();
  const Rectangle& rect =
      RequireComponent<WorldRectangle>(RequireObject(wrap.wrapRectangleObject, owner, "wrapRectangleObject"),
                                       "CharacterGroupWrap.wrapRectangleObject")
          .rect;
  auto& group = RequireComponent<CharacterGroup>(RequireObject(wrap.targetGroupObject, owner, "targetGroupObject"),
                                                 "CharacterGroupWrap.targetGroupObject");
  // Only the axes being wrapped are checked: a rectangle of zero height still works while doWrapY
  // is off.
  if (!UsableAxis(wrap.doWrapX, rect.width) || !UsableAxis(wrap.doWrapY, rect.height)) {
    if (!wrap.warnedZeroSize)
      engine::Log::Warning("CharacterGroupWrap on " + owner.name() + ": the wrap rectangle of " +
                           wrap.wrapRectangleObject->name() + " has no size to wrap across; nothing is wrapped");
    wrap.warnedZeroSize = true;
    return;
  }
  const glm::vec2 centre = rect.center();
  for (const auto& member : group.groupObjects) {
    Character* character = member.get();
    if (!character) continue;
    BoundsState* bounds = character->outOfScreen.get();
    if (!bounds || !bounds->state.isOut) continue;
    const glm::vec2 p = character->visiblePosition();
    // Whole sizes between the member and the centre, rounded to nearest. With centre 0 and width
    // 10, x = 7 gives 0.7, so k = 1 and x becomes -3; x = 26 gives k = 3 and x = -4. An axis that
    // is not wrapped may divide by zero here, which is harmless because its k is never read.
    const glm::vec2 k{std::nearbyint((p.x - centre.x) / rect.width), std::nearbyint((p.y - centre.y) / rect.height)};
    glm::vec2 q = p;
    bool moved = false;
    if (wrap.doWrapX && k.x != 0) {
      q.x -= k.x * rect.width;
      moved = true;
    }
    if (wrap.doWrapY && k.y != 0) {
      q.y -= k.y * rect.height;
      moved = true;
    }
    // A member can be out of its bounds yet within half a size of the centre, as x = 4 is above;
    // it is neither moved nor listed.
    if (!moved) continue;
    // The reset takes the final position, the shift only the difference from the old one.
    if (wrap.resetOnWrap)
      CharacterPhysicsRigidbodyStateUtils::ResetPosition(character->bodyState(), bounds, q);
    else
      CharacterPhysicsRigidbodyStateUtils::MoveByOffset(character->bodyState(), bounds, q - p);
    wrap.wrapped.emplace_back(character);
  }
}

void CharacterGroupWrapUtils::SetVisible(Character& character, bool visible) {
  // The animation player is optional; the collider and velocity steps run without it.
  if (SpriteAnimationPlayer* player = character.animationPlayer.get())
    SpriteAnimationRenderingUtils::SetRenderingEnabled(*player, visible);
  CharacterPhysicsRigidbodyState& body = character.bodyState();
  CharacterPhysicsRigidbodyStateUtils::SetIsPhysicsColliderEnabled(body, visible);
  // Showing the character again does not bring back the velocity cleared here.
  if (!visible) CharacterPhysicsRigidbodyStateUtils::SetPhysicsVelocity(body, {0.0f, 0.0f});
}

template void engine::ComponentRegistry::Register<CharacterGroupWrap>();
template void SystemRegistry::Register<CharacterGroupWrap::Sys>(std::string_view);

}  // namespace kestrune
