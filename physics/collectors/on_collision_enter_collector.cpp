#include "physics/collectors/on_collision_enter_collector.h"

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"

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

template void engine::ComponentRegistry::Register<OnCollisionEnterCollector>();
template void SystemRegistry::Register<OnCollisionEnterCollector::CleanupSys>(std::string_view);

}  // namespace kestrune
