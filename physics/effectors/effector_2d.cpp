/*
 * Looks up what overlaps an effector's trigger areas and writes the attached rigidbodies into the
 * group on the same object, replacing the list of the tick before. The scratch lists are shared by
 * all effectors, so their content holds only within one OnUpdateInstance call.
 */
#include "physics/effectors/effector_2d.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "framework/system/system_registration.h"
#include "physics/bodies/rigidbody_2d_group.h"

namespace kestrune {

Effector2DSystem::Effector2DSystem() : results_(kMaxHits) {
  filter_.layerMask = engine::kAllLayers;
  filter_.useTriggers = true;
}

void Effector2DSystem::OnUpdateInstance(Effector2D& effector) {
  Rigidbody2DGroup& group = RequireRigidbody2DGroup(effector, "Effector2D");
  colliders_.clear();
  effector.gameObject().GetComponents(colliders_);
  // Emptied before the areas are looked at, so an effector with no usable area leaves an empty
  // group, not old bodies.
  group.bodies.clear();
  for (engine::Collider2D* area : colliders_) {
    if (!area->isTrigger || !area->usedByEffector) continue;
    const int n = engine::Physics2D::OverlapCollider(*area, results_, filter_);
    // Hits without a rigidbody are dropped. A body with two colliders, both inside two areas, is
    // listed four times.
    for (int i = 0; i < n; ++i)
      if (engine::Rigidbody2D* body = results_[static_cast<std::size_t>(i)]->attachedRigidbody())
        group.bodies.emplace_back(body);
  }
}

template void engine::ComponentRegistry::Register<Effector2D>();
template void SystemRegistry::Register<Effector2DSystem>(std::string_view);

}  // namespace kestrune
