/*
 * Copies the bodies of a 1D group into flat float lists, lets force systems add to the
 * acceleration list, then adds the difference back to the bodies. Each tick has to run in that
 * order: read, force sources, write. The read and the write both go through EachBuffer, which
 * keeps going past a buffer that fails, and both look the group up afresh with
 * RequireForceBuffer1DGroup. The force systems touch only the lists, never the bodies.
 */
#include "physics/forces/force_buffer_1d.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

namespace {
constexpr int kBatch = 32;

// The live bodies of the group, in order; a body destroyed since the group was built is null.
PhysicsBody1D* BodyAt(PhysicsBody1DGroup& group, std::size_t i) { return group.objects[i].get(); }

// fn on every buffer; the first that fails is reported once the others are done, so one bad
// buffer never takes the forces of the good ones.
template <class F>
void EachBuffer(F&& fn) {
  std::string first;
  UpdateSystem::ForEach<ForceBuffer1D>([&](ForceBuffer1D& buffer) {
    try {
      fn(buffer);
    } catch (const std::exception& e) {
      if (first.empty()) first = e.what();
    }
  });
  if (!first.empty()) throw std::runtime_error(first);
}

void Read(ForceBuffer1D& buffer) {
  PhysicsBody1DGroup& group = RequireForceBuffer1DGroup(buffer);
  const std::size_t n = group.objects.size();
  buffer.tempPositions.resize(n);
  buffer.tempVelocities.resize(n);
  buffer.tempAccelerations.resize(n);
  buffer.readAccelerations.resize(n);
  // A null body still takes up its element, filled with zeros, so that index i means the same body
  // in the lists and in the group.
  for (std::size_t i = 0; i < n; ++i) {
    const PhysicsBody1D* body = BodyAt(group, i);
    buffer.tempPositions[i] = body ? body->position : 0;
    buffer.tempVelocities[i] = body ? body->velocity : 0;
    // Both lists start equal, which makes the difference in Write 0 for an element no job touched.
    buffer.tempAccelerations[i] = buffer.readAccelerations[i] = body ? body->acceleration : 0;
  }
}

void Write(ForceBuffer1D& buffer) {
  PhysicsBody1DGroup& group = RequireForceBuffer1DGroup(buffer);
  // The group is rebuilt between the read and the write (PhysicsSystems 101): only the bodies
  // that both saw are written.
  const std::size_t n = std::min(group.objects.size(), buffer.tempAccelerations.size());
  // Takes the change and not the total: read 2, raised by jobs to 5, gives +3. If another buffer
  // has meanwhile moved the body from 2 to 6, it ends at 9.
  for (std::size_t i = 0; i < n; ++i) {
    PhysicsBody1D* body = BodyAt(group, i);
    // Covers bodies destroyed after the read too; what the jobs added for them is dropped.
    if (!body) continue;
    // Jobs write only the accelerations; positions and velocities go back unchanged.
    body->acceleration += buffer.tempAccelerations[i] - buffer.readAccelerations[i];
  }
}
}  // namespace

PhysicsBody1DGroup& RequireForceBuffer1DGroup(ForceBuffer1D& buffer) {
  // The target is null when a ForceBufferTarget is present but names no object; that ends in the
  // same error as a target without the group, with (none) in the message.
  engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(buffer.gameObject());
  auto* group = target ? target->GetComponent<PhysicsBody1DGroup>() : nullptr;
  if (!group)
    throw std::runtime_error(fmt::format("ForceBuffer1D on '{}': its target {} has no PhysicsBody1DGroup",
                                         buffer.gameObject().name(), target ? "'" + target->name() + "'" : "(none)"));
  return *group;
}

void ForceBuffer1D::StateToNativeSystem::OnUpdate() { EachBuffer(Read); }

void ForceBuffer1D::NativeToStateSystem::OnUpdate() { EachBuffer(Write); }

void ForceBuffer1DForce_ForceToTargetSpeed::Settings::DescribeFields(engine::FieldSet<Settings>& f) {
  f.Add("targetSpeed", &Settings::targetSpeed, engine::PhysicsLimits::kSpeed)
      .Add("force", &Settings::force, engine::PhysicsLimits::kFactor);
}

void ForceBuffer1DForce_ForceToTargetSpeed::DescribeFields(engine::FieldSet<ForceBuffer1DForce_ForceToTargetSpeed>& f) {
  f.Add("settings", &ForceBuffer1DForce_ForceToTargetSpeed::settings);
}

void ForceBuffer1DForce_ConstantForce::DescribeFields(engine::FieldSet<ForceBuffer1DForce_ConstantForce>& f) {
  f.Add("force", &ForceBuffer1DForce_ConstantForce::force, {-100000, 100000});
}

void ForceBuffer1DForce_ForceToTargetSpeed::Sys::OnUpdate() {
  const float dt = PhysicsTime::dt;
  // The step is a divisor below; written as a negation, the test turns away NaN as well as 0 and
  // negative steps.
  if (!(dt > 0)) return;
  ForEach<ForceBuffer1DForce_ForceToTargetSpeed, ForceBuffer1D>(
      [dt](ForceBuffer1DForce_ForceToTargetSpeed& source, ForceBuffer1D& buffer) {
        const Settings s = source.settings;
        const float* v = buffer.tempVelocities.data();
        float* a = buffer.tempAccelerations.data();
        // With targetSpeed 3, velocity 1, dt 0.02 and force 1 this adds 100, and 100 over one step
        // of 0.02 is the missing 2. A force of 0.5 closes half the gap.
        ForceJobs::ForEachElement(buffer.length(), kBatch, [=](int i) { a[i] += (s.targetSpeed - v[i]) / dt * s.force; });
      });
}

void ForceBuffer1DForce_ConstantForce::Sys::OnUpdate() {
  ForEach<ForceBuffer1DForce_ConstantForce, ForceBuffer1D>(
      [](ForceBuffer1DForce_ConstantForce& source, ForceBuffer1D& buffer) {
        const float force = source.force;
        float* a = buffer.tempAccelerations.data();
        // No division by dt, so this needs no check of the step.
        ForceJobs::ForEachElement(buffer.length(), kBatch, [=](int i) { a[i] += force; });
      });
}

template void engine::ComponentRegistry::Register<ForceBuffer1D>();
template void engine::ComponentRegistry::Register<ForceBuffer1DForce_ForceToTargetSpeed>();
template void engine::ComponentRegistry::Register<ForceBuffer1DForce_ConstantForce>();
template void SystemRegistry::Register<ForceBuffer1D::StateToNativeSystem>(std::string_view);
template void SystemRegistry::Register<ForceBuffer1D::NativeToStateSystem>(std::string_view);
template void SystemRegistry::Register<ForceBuffer1DForce_ForceToTargetSpeed::Sys>(std::string_view);
template void SystemRegistry::Register<ForceBuffer1DForce_ConstantForce::Sys>(std::string_view);

}  // namespace kestrune
