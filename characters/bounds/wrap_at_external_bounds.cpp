/*
 * Carries targets that have left a container round to its other side, as on a repeating tile. The
 * system hands Wrap to the shared bounds helper, which calls it with an action and a state. Wrap
 * measures how many whole cells the target is from the container's centre, takes those off on each
 * axis, and then moves either the character's body or the plain transform.
 */
#include "characters/bounds/wrap_at_external_bounds.h"

#include <cmath>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_action.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {

void WrapAtExternalBounds::DescribeFields(engine::FieldSet<WrapAtExternalBounds>& f) {
  f.Add("randomizeX", &WrapAtExternalBounds::randomizeX).Add("randomizeY", &WrapAtExternalBounds::randomizeY);
}

void WrapAtExternalBounds::Sys::OnUpdateInstance(WrapAtExternalBounds& action) {
  BoundsActionTargetUtils::DoBoundsAction(action, &WrapAtExternalBoundsUtils::Wrap);
}

bool WrapAtExternalBoundsUtils::Wrap(WrapAtExternalBounds& action, BoundsState& out) {
  const WorldRectangle* container = out.containerBounds.get();
  if (!container) return false;
  const Rectangle& c = container->rect;
  const WorldRectangle* own = out.cachedWorldBounds.get();
  // Without cached bounds of its own the target counts as a point, and the cell is just the
  // container.
  const glm::vec2 cell = c.size() + (own ? own->rect.size() : glm::vec2(0.0f));
  // These sizes are divisors below; a zero or non-finite one would give a meaningless cell count.
  if (cell.x == 0 || cell.y == 0 || !std::isfinite(cell.x) || !std::isfinite(cell.y)) {
    // The flag belongs to the action, so after one warning its other sizeless targets are skipped
    // silently.
    if (!action.warnedZeroSize)
      engine::Log::Warning("WrapAtExternalBounds on " + action.gameObject().name() + ": " + out.gameObject().name() +
                           " and its container have no size to wrap across; it is not wrapped");
    action.warnedZeroSize = true;
    return false;
  }
  engine::Transform& transform = out.transform();
  const glm::vec3 old = transform.position();
  glm::vec2 p{old.x, old.y};
  const glm::vec2 centre = c.center();
  // With a container 10 wide centred on 0 and a target 2 wide, the cell is 12. At x = 5, 5 / 12
  // rounds to 0 and it stays; at x = 7, 7 / 12 rounds to 1 and it lands on -5.
  const glm::vec2 k{std::nearbyint((p.x - centre.x) / cell.x), std::nearbyint((p.y - centre.y) / cell.y)};
  if (k.x == 0 && k.y == 0) return false;
  if (k.x != 0) {
    p.x -= cell.x * k.x;
    if (action.randomizeY) p.y = engine::Random::Range(c.yMin(), c.yMax());
  }
  if (k.y != 0) {
    p.y -= cell.y * k.y;
    if (action.randomizeX) p.x = engine::Random::Range(c.xMin(), c.xMax());
  }
  // A character's sprite and body move together (its bounds state is reset with them), so the
  // body does not pull the sprite back across the container.
  if (Character* character = out.gameObject().GetComponent<Character>())
    CharacterPhysicsRigidbodyStateUtils::MoveByOffset(character->bodyState(), character->outOfScreen.get(),
                                                      p - glm::vec2(old.x, old.y));
  else
    transform.SetPosition({p.x, p.y, old.z});
  return true;
}

template void engine::ComponentRegistry::Register<WrapAtExternalBounds>();
template void SystemRegistry::Register<WrapAtExternalBounds::Sys>(std::string_view);

}  // namespace kestrune
