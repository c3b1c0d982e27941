#include "physics/on_collision_stay_collector.h"

namespace kestrune {

void OnCollisionStayCollector::OnCollisionStay2D(const engine::Collision2D& collision) {
  collisions.push_back(CollisionRecord2D::From(collision));
}

// Out of the registry the cleanup no longer reaches it: records kept now would be read as new
// collisions after the next enable.
void OnCollisionStayCollector::OnDisable() {
  collisions.clear();
  AutoSystemData::OnDisable();
}

}  // namespace kestrune
