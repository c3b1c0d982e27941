/*
 * Adds to each element a push away from every live body of another object's group, fading with
 * distance. The body positions are first copied into a packed scratch array, so the element loop
 * reads plain vectors and touches neither handles nor bodies. That array is shared by all
 * instances of the component and refilled for each one.
 */
#include "physics/forces/force_buffer_force_push.h"

#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"
#include "physics/bodies/rigidbody_2d_group.h"

namespace kestrune {

using engine::PhysicsLimits::kDistance;
using engine::PhysicsLimits::kForce;

void ParticlePushSettings::DescribeFields(engine::FieldSet<ParticlePushSettings>& f) {
  f.Add("fullInfluenceRadius", &ParticlePushSettings::fullInfluenceRadius, kDistance)
      .Add("noInfluenceRadius", &ParticlePushSettings::noInfluenceRadius, kDistance)
      .Add("pushForceMultiplier", &ParticlePushSettings::pushForceMultiplier, kForce);
}

void ForceBufferForce_Push::DescribeFields(engine::FieldSet<ForceBufferForce_Push>& f) {
  f.Add("sourceGroupObject", &ForceBufferForce_Push::sourceGroupObject).Add("settings", &ForceBufferForce_Push::settings);
}

void ForceBufferForce_PushSystem::OnUpdate() {
  ForEach<ForceBufferForce_Push, ForceBuffer>([this](ForceBufferForce_Push& push, ForceBuffer& buffer) {
    const engine::GameObject* sourceObject = push.sourceGroupObject.get();
    const auto* group = sourceObject ? sourceObject->GetComponent<Rigidbody2DGroup>() : nullptr;
    // Without a source object, or without a group on it, the forces stay as they were.
    if (!group) return;
    sources.clear();
    // Empty handles are skipped, so k below counts live bodies and is not an index into
    // group->bodies.
    for (const auto& body : group->bodies)
      if (const engine::Rigidbody2D* b = body.get()) sources.push_back(b->position());
    // Taken only after the last push_back, since growing the vector may move its storage.
    const glm::vec2* s = sources.data();
    const int m = static_cast<int>(sources.size());
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    const ParticlePushSettings settings = push.settings;
    // n × m per tick: each invocation is a whole loop over the sources, hence batches of 1.
    ForceJobs::ForEachElement(buffer.length(), 1, [=](int i) {
      glm::vec2 sum(0.0f);
      for (int k = 0; k < m; ++k) {
        const glm::vec2 d = s[k] - p[i];
        const float L = glm::length(d);
        // A source on top of the element gives no direction and would divide by zero. This also
        // drops an element's own body if that body is among the sources and still at the element's
        // position.
        if (L < ForceJobs::kMinLength) continue;
        // The outer radius comes first, so the weight rises as the distance falls. With the
        // defaults, L = 3 gives (3 − 4) / (2 − 4) = 0.5, a push of 5.
        const float w = InverseLerp(settings.noInfluenceRadius, settings.fullInfluenceRadius, L);
        sum += -(d / L) * settings.pushForceMultiplier * w;
      }
      // The pushes of several sources add up, so the total can exceed pushForceMultiplier.
      F[i] += sum;
    });
    sources.clear();
  });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_Push>();
template void SystemRegistry::Register<ForceBufferForce_PushSystem>(std::string_view);

}  // namespace kestrune
