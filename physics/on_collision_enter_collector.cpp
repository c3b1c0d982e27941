#include "physics/on_collision_enter_collector.h"

namespace kestrune {

void OnCollisionEnterCollector::OnCollisionEnter2D(const engine::Collision2D& collision) {
  collisions.push_back(CollisionRecord2D::From(collision));
}

// Out of the registry the cleanup no longer reaches it: records kept now would be read as new
// collisions after the next enable.
void OnCollisionEnterCollector::OnDisable() {
  collisions.clear();
  AutoSystemData::OnDisable();
}

}  // namespace kestrune
