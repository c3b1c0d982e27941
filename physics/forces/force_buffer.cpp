/*
 * Sizes and empties the per-body arrays that force code shares, picks the object a buffer takes
 * its body group from, and holds two systems that run over live buffers. One system turns
 * accumulated forces into velocity changes, the other draws them. Both take their element count
 * from positions, so the three arrays have to keep equal lengths, and a freed buffer gives them
 * nothing to do.
 */
#include "physics/forces/force_buffer.h"

#include <glm/vec3.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/logging/debug_extension.h"
#include "framework/logging/debug_output.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

void ForceBuffer::Allocate(int n) {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const auto size = static_cast<std::size_t>(n < 0 ? 0 : n);
  positions.assign(size, glm::vec2(0.0f));
  velocities.assign(size, glm::vec2(0.0f));
  forces.assign(size, glm::vec2(0.0f));
}

void ForceBuffer::Free() {
  positions.clear();
  velocities.clear();
  forces.clear();
}

void ForceBufferTarget::DescribeFields(engine::FieldSet<ForceBufferTarget>& f) {
  f.Add("targetGroupObject", &ForceBufferTarget::targetGroupObject);
}

engine::GameObject* ForceBufferTargetUtils::GetForceTarget(engine::GameObject& object) {
  if (auto* target = object.GetComponent<ForceBufferTarget>()) return target->targetGroupObject.get();
  return &object;
}

void ForceBuffer_Integrate::Sys::OnUpdate() {
  const float dt = PhysicsTime::dt;
  ForEach<ForceBuffer_Integrate, ForceBuffer>([dt](ForceBuffer_Integrate&, ForceBuffer& buffer) {
    glm::vec2* v = buffer.velocities.data();
    const glm::vec2* f = buffer.forces.data();
    // Every force has to be summed into the array before this runs, as later ones miss the step. A
    // force of (100, 0) with dt 0.02 adds (2, 0) to the velocity.
    ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) { v[i] += f[i] * dt; });
  });
}

void ForceBuffer_ShowDebugSystem::OnUpdate() {
  ForEach<ForceBuffer, DebugOutput>([](ForceBuffer& buffer, DebugOutput&) {
    const engine::Color blue{0, 0, 1, 1};
    for (int i = 0; i < buffer.length(); ++i)
      DebugExtension::DebugArrow2D(glm::vec3(buffer.positions[i], 0), glm::vec3(buffer.forces[i] * 0.001f, 0), blue,
                                   0.4f, 0);
  });
}

template void engine::ComponentRegistry::Register<ForceBuffer>();
template void engine::ComponentRegistry::Register<ForceBufferTarget>();
template void engine::ComponentRegistry::Register<ForceBuffer_Integrate>();
template void SystemRegistry::Register<ForceBuffer_Integrate::Sys>(std::string_view);
template void SystemRegistry::Register<ForceBuffer_ShowDebugSystem>(std::string_view);

}  // namespace kestrune
