/*
 * Raises the swim pressure of a cluster's inner members until, at pressure 1, they are told to
 * dive and are moved out of the crowd. It reads the member lists and centres that the clustering
 * system left in the collection, so it has to run after that system. What it adds is also booked
 * in `crowdDiveShare`, which lets it withdraw its own part without touching what others added.
 */
#include "mechanics/interactions/swim/dive_at_center_of_cluster.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "mechanics/character_parts/cluster_member.h"
#include "mechanics/interactions/singing/singer_clusters.h"
#include "mechanics/interactions/swim/swim_character.h"

namespace kestrune {

void CenterOfClusterDiveSettings::DescribeFields(engine::FieldSet<CenterOfClusterDiveSettings>& f) {
  f.Add("diveRadius", &CenterOfClusterDiveSettings::diveRadius, {0, 1e6})
      .Add("pressureIncreaseSpeed", &CenterOfClusterDiveSettings::pressureIncreaseSpeed, {0, 1e6});
}

namespace {

// Takes the crowd's share back out of the swimmer's pressure.
void ReleaseCrowdShare(SwimCharacterPhysics& physics) {
  // Zeroing the share makes a second release harmless: it subtracts 0.
  physics.pressure -= physics.crowdDiveShare;
  physics.crowdDiveShare = 0;
}

// Adds `increase` to the pressure, the sum kept within the simulation's bound.
void AddCrowdPressure(SwimCharacterPhysics& physics, float increase) {
  const float before = physics.pressure;
  physics.pressure = std::min(before + increase, SwimCharacterPhysics::kMaxPressure);
  // Books what was really added, not what was asked for: one unit below the bound, an increase of
  // 3 books 1, so a later release takes out no more than went in.
  physics.crowdDiveShare += physics.pressure - before;
}

}  // namespace

void DiveAtCenterOfClusterSystem_Update::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  ForEach<DiveAtCenterOfCluster, ClusterCollection, CenterOfClusterDiveSettings>(
      [this, dt](DiveAtCenterOfCluster&, ClusterCollection& collection, CenterOfClusterDiveSettings& settings) {
        for (const auto& cluster : collection.clusters) {
          if (!cluster || cluster->members.size() < 2) continue;
          ranked_.clear();
          for (const auto& handle : cluster->members)
            if (ClusterMember* member = handle.get())
              ranked_.push_back({glm::length(glm::vec2(member->transform().position()) - cluster->center), member});
          // Nearest first, which also puts the farthest member at the back, where the reach is
          // read.
          std::sort(ranked_.begin(), ranked_.end(), [](const Ranked& a, const Ranked& b) { return a.distance < b.distance; });
          if (ranked_.empty()) continue;
          // With a radius of 10 and the farthest member at 14 the reach is 4. With the farthest at
          // 10 or less it is 0, and the strict comparison below then pushes nobody, not even a
          // member on the centre.
          const float reach = std::max(0.0f, ranked_.back().distance - settings.diveRadius);
          for (const Ranked& r : ranked_) {
            auto* physics = r.member->GetComponent<SwimCharacterPhysics>();
            if (!physics) continue;
            if (!(r.distance * r.distance < reach * reach)) {
              ReleaseCrowdShare(*physics);
              continue;
            }
            // At speed 10 and distance 2, a frame of 0.02 s adds 10 / 2 * 0.02 = 0.1. The minimum
            // distance avoids a division by zero on the centre.
            AddCrowdPressure(*physics, settings.pressureIncreaseSpeed / std::max(r.distance, kMinDistance) * dt);
            if (physics->pressure < 1) continue;
            if (auto* state = r.member->GetComponent<SwimCharacterState>())
              state->targetState = SwimCharacterState::State::PrepareForDivingUp;
            // It leaves the crowd, so the crowd no longer pushes it; the dive is the state's.
            ReleaseCrowdShare(*physics);
            // Candidates are gathered from the collection's object downwards, so a swimmer
            // directly below that object is no longer found there once it hangs from its
            // grandparent.
            engine::Transform* parent = r.member->transform().parent();
            engine::Transform* grandparent = parent ? parent->parent() : nullptr;
            r.member->gameObject().SetParent(grandparent ? &grandparent->gameObject() : nullptr);
          }
        }
      });
}

template void engine::ComponentRegistry::Register<DiveAtCenterOfCluster>();
template void engine::ComponentRegistry::Register<CenterOfClusterDiveSettings>();
template void SystemRegistry::Register<DiveAtCenterOfClusterSystem_Update>(std::string_view);

}  // namespace kestrune
