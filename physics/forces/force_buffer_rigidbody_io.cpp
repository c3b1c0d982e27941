/*
 * Carries body state into force buffers and the results back out. The read system sizes a buffer
 * and fills it from its group, the forces are worked out in between, and the write system applies
 * them and frees the buffer. Both pair entry i with bodies[i], so the group's order must not
 * change between the two.
 */
#include "physics/forces/force_buffer_rigidbody_io.h"

#include <algorithm>
#include <cstddef>

#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"
#include "physics/bodies/rigidbody_2d_group.h"

namespace kestrune {

namespace {
// The group is looked up on the buffer's force target, which need not be the buffer's own object;
// null means no target or no group on it.
Rigidbody2DGroup* GroupOf(ForceBuffer& buffer) {
  engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(buffer.gameObject());
  return target ? target->GetComponent<Rigidbody2DGroup>() : nullptr;
}
}  // namespace

void ForceBuffer_ReadFromRigidbody2dGroup::OnUpdate() {
  ForEach<ForceBuffer>([](ForceBuffer& buffer) {
    Rigidbody2DGroup* group = GroupOf(buffer);
    if (!group) return;
    buffer.Allocate(static_cast<int>(group->bodies.size()));
    for (std::size_t i = 0; i < group->bodies.size(); ++i) {
      // An empty handle keeps its slot, so later indices still match their bodies.
      if (const engine::Rigidbody2D* body = group->bodies[i].get()) {
        buffer.positions[i] = body->position();
        buffer.velocities[i] = body->velocity();
      }
    }
  });
}

void ForceBuffer_WriteToRigidbody2dGroup::OnUpdate() {
  ForEach<ForceBuffer>([](ForceBuffer& buffer) {
    Rigidbody2DGroup* group = GroupOf(buffer);
    if (!group) return;
    // The group may have grown or shrunk since the read, so only indices present in both are used.
    const std::size_t n = std::min(group->bodies.size(), buffer.positions.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (engine::Rigidbody2D* body = group->bodies[i].get()) {
        // The velocity is replaced, while the force is added to the body.
        body->SetVelocity(ForceJobs::FiniteOrZero(buffer.velocities[i]));
        body->AddForce(ForceJobs::FiniteOrZero(buffer.forces[i]));
      }
    }
    buffer.Free();
  });
}

template void SystemRegistry::Register<ForceBuffer_ReadFromRigidbody2dGroup>(std::string_view);
template void SystemRegistry::Register<ForceBuffer_WriteToRigidbody2dGroup>(std::string_view);

}  // namespace kestrune
