/*
 * Runs the circle query and picks its storage: the first live query claims the static buffer, and
 * one nested inside it allocates its own.
 */
#include "input/grabbing/interaction_utils.h"

#include <array>

#include "engine/physics/physics_2d.h"

namespace kestrune::InteractionUtils {

namespace {
std::array<engine::Collider2D*, kMaxQueryColliders> sharedColliders;
bool sharedInUse = false;
}  // namespace

CircleOverlap::CircleOverlap(glm::vec2 pos, float radius, std::uint32_t layerMask) {
  if (sharedInUse) {
    own_.resize(kMaxQueryColliders);
    buffer_ = own_.data();
  } else {
    sharedInUse = shared_ = true;
    buffer_ = sharedColliders.data();
  }
  engine::ContactFilter2D filter;
  filter.layerMask = layerMask;
  count_ = engine::Physics2D::OverlapCircle(pos, radius, {buffer_, static_cast<std::size_t>(kMaxQueryColliders)}, filter);
}

CircleOverlap::~CircleOverlap() {
  // Only the query that claimed the static buffer gives it back; a nested one ending leaves the
  // claim standing.
  if (shared_) sharedInUse = false;
}

}  // namespace kestrune::InteractionUtils
