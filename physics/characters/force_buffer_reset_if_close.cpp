/*
 * Zeroes the force of elements close to the world origin, for buffers whose target has a
 * CharacterGroup. It overwrites instead of adding, so it cancels what earlier sources put into the
 * buffer, while a force added afterwards still takes effect.
 */
#include "physics/characters/force_buffer_reset_if_close.h"

#include <glm/geometric.hpp>

#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

void ForceBufferResetIfClose::DescribeFields(engine::FieldSet<ForceBufferResetIfClose>& f) {
  f.Add("minDist", &ForceBufferResetIfClose::minDist, engine::PhysicsLimits::kDistance);
}

void ForceBufferResetIfClose::Sys::OnUpdate() {
  ForEach<ForceBufferResetIfClose, ForceBuffer>([](ForceBufferResetIfClose& reset, ForceBuffer& buffer) {
    engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(reset.gameObject());
    if (!target || !target->GetComponent<CharacterGroup>()) return;
    const float minDist = reset.minDist;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) {
      // The comparison is strict, so the default minDist of 0 resets nothing. With a minDist of 2,
      // an element at (1, 1) has length 1.41 and loses its force, while one at (2, 0) keeps it.
      if (glm::length(p[i]) < minDist) F[i] = glm::vec2(0.0f);
    });
  });
}

template void engine::ComponentRegistry::Register<ForceBufferResetIfClose>();
template void SystemRegistry::Register<ForceBufferResetIfClose::Sys>(std::string_view);

}  // namespace kestrune
