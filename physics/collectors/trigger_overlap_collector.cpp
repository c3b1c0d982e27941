/*
 * Walks the collectors, turning each one's current list into its previous one and refilling the
 * current one from a physics query, so that comparing the two lists shows who came and who left. A
 * collector without a collider doesn't stop the walk: its failure is remembered and thrown once
 * all the others have been filled.
 */
#include "physics/collectors/trigger_overlap_collector.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_2d.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void TriggerOverlapCollectorSystem::OnUpdate() {
  std::string missing;  // the first object without a collider
  bool anyMissing = false;
  ForEach<TriggerOverlapCollector>([&](TriggerOverlapCollector& collector) {
    collector.prevColliders = collector.colliders;  // a copy into kept capacity
    collector.colliders.clear();
    const engine::Collider2D* own = collector.GetComponent<engine::Collider2D>();
    if (!own) {
      if (!anyMissing) missing = collector.gameObject().name();
      anyMissing = true;
      // Leaves the lambda alone, so the walk goes on with the next collector.
      return;
    }
    const int count = engine::Physics2D::OverlapCollider(*own, results_, filter_);
    // results_ is shared by all collectors; entries from count on may be left over from an earlier
    // query.
    for (int i = 0; i < count; ++i) collector.colliders.emplace_back(results_[static_cast<std::size_t>(i)]);
  });
  if (anyMissing)
    throw std::runtime_error(fmt::format("TriggerOverlapCollector on '{}' has no collider to collect overlaps of", missing));
}

template void engine::ComponentRegistry::Register<TriggerOverlapCollector>();
template void SystemRegistry::Register<TriggerOverlapCollectorSystem>(std::string_view);

}  // namespace kestrune
