/*
 * Adds to each element of a force buffer a pull toward its cluster's centre plus a push at right
 * angles to that pull. Each update has two stages for each buffer: the centres are looked up
 * through components into a scratch vector owned by the system, then an element loop works on
 * plain arrays of centres, positions and forces. The lookup throws for an element without a
 * cluster, so the loop can index the centres without checks. The buffer's positions have to be
 * filled before this runs, and the result is added to the forces already there.
 */
#include "physics/characters/force_buffer_force_to_center_of_cluster.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "mechanics/character_parts/cluster_member.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"
#include "physics/bodies/rigidbody_2d_group.h"

namespace kestrune {

using engine::PhysicsLimits::kForce;

void ToCenterOfClusterSettings::DescribeFields(engine::FieldSet<ToCenterOfClusterSettings>& f) {
  using S = ToCenterOfClusterSettings;
  f.Add("forcePerDistance", &S::forcePerDistance, kForce)
      .Add("maxForce", &S::maxForce, kForce)
      .Add("torquePerDistance", &S::torquePerDistance, kForce)
      .Add("maxTorque", &S::maxTorque, kForce);
}

void ForceBufferForce_ToCenterOfCluster::DescribeFields(engine::FieldSet<ForceBufferForce_ToCenterOfCluster>& f) {
  f.Add("settings", &ForceBufferForce_ToCenterOfCluster::settings);
}

namespace {

// Accepts null, so a caller can pass the end of a broken chain and get "no member" back instead of
// testing first.
const ClusterMember* MemberOf(const engine::Rigidbody2D* body) {
  return body ? body->GetComponent<ClusterMember>() : nullptr;
}

// The character's own ClusterMember, else the one on its body's object.
const ClusterMember* MemberOf(const Character* character) {
  if (!character) return nullptr;
  if (const auto* own = character->GetComponent<ClusterMember>()) return own;
  // Any link from the character to its body may be absent; the first null one carries through to
  // the body overload, which returns null.
  const CharacterPhysicsRigidbodyState* state = character->physicsRigidbodyState.get();
  const CharacterPhysicsObject* object = state ? state->physicsObject.get() : nullptr;
  return MemberOf(object ? object->physicsRigidbody() : nullptr);
}

// Appends exactly one centre per element in element order, so that centers[i] belongs to
// positions[i]. Entries of the list past the buffer's length are ignored, while a list that is too
// short throws before any entry is read.
template <class List>
void GatherCenters(const ForceBuffer& buffer, const List& list, const char* kind, std::vector<glm::vec2>& centers) {
  const int n = buffer.length();
  if (static_cast<int>(list.size()) < n)
    throw std::runtime_error(fmt::format("ForceBufferForce_ToCenterOfCluster on '{}': the {} has {} entries for {} elements",
                                         buffer.gameObject().name(), kind, list.size(), n));
  for (int i = 0; i < n; ++i) {
    const ClusterMember* member = MemberOf(list[i].get());
    if (!member || !member->cluster)
      throw std::runtime_error(fmt::format("ForceBufferForce_ToCenterOfCluster on '{}': element {} of the {} has {}",
                                           buffer.gameObject().name(), i, kind,
                                           member ? "no cluster" : "no ClusterMember"));
    centers.push_back(member->cluster->center);
  }
}

}  // namespace

void ForceBufferForce_ToCenterOfClusterSystem::OnUpdate() {
  ForEach<ForceBufferForce_ToCenterOfCluster, ForceBuffer>([this](ForceBufferForce_ToCenterOfCluster& source,
                                                                  ForceBuffer& buffer) {
    // Needed besides the clear at the end: an exception during gathering skips that one and leaves
    // some centres behind, which would shift the next buffer's centres out of step.
    centers.clear();
    engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(source.gameObject());
    if (const auto* group = target ? target->GetComponent<CharacterGroup>() : nullptr)
      GatherCenters(buffer, group->groupObjects, "CharacterGroup", centers);
    else if (const auto* bodies = target ? target->GetComponent<Rigidbody2DGroup>() : nullptr)
      GatherCenters(buffer, bodies->bodies, "Rigidbody2DGroup", centers);
    else
      throw std::runtime_error(fmt::format(
          "ForceBufferForce_ToCenterOfCluster on '{}' needs a Rigidbody2DGroup or a CharacterGroup on its target '{}'",
          source.gameObject().name(), target ? target->name() : std::string("none")));
    // Taken only after gathering, because push_back may reallocate the vector and leave an earlier
    // pointer dangling.
    const glm::vec2* c = centers.data();
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    const ToCenterOfClusterSettings s = source.settings;
    ForceJobs::ForEachElement(buffer.length(), 1, [=](int i) {
      const glm::vec2 d = c[i] - p[i];
      const float L = glm::length(d);
      // Written as a negated test so that a NaN length is skipped too. It also keeps the division
      // below away from zero for an element sitting on its centre.
      if (!(L >= 1e-4f)) return;
      const glm::vec2 u = d / L;
      // With the default settings an element 4 units away gets a pull of min(100, 40) = 40 and a
      // swirl of min(100, 4) = 4; at 15 units the pull is capped at 100 and the swirl is 15.
      const glm::vec2 pull = u * std::min(s.maxForce, L * s.forcePerDistance);
      // (-u.y, u.x) is u turned a quarter turn counter-clockwise. An element to the right of its
      // centre has u = (-1, 0) and is therefore swirled along (0, -1).
      const glm::vec2 swirl = glm::vec2(-u.y, u.x) * std::min(s.maxTorque, L * s.torquePerDistance);
      F[i] += ForceJobs::FiniteOrZero(pull + swirl);
    });
    centers.clear();
  });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_ToCenterOfCluster>();
template void SystemRegistry::Register<ForceBufferForce_ToCenterOfClusterSystem>(std::string_view);

}  // namespace kestrune
