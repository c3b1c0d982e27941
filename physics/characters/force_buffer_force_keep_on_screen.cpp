/*
 * Pushes elements whose bounds state says they are out back towards the origin of the buffer's
 * positions. Each system first gathers the out flags into a plain array, then runs a job over the
 * elements that reads the flags and adds to the forces. One variant pushes along the straight line
 * to the origin, the other decides and pushes on x and y separately. The flag arrays belong to the
 * systems and are reused from buffer to buffer, so each pass must finish with them before the next
 * begins.
 */
#include "physics/characters/force_buffer_force_keep_on_screen.h"

#include <glm/geometric.hpp>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_state.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"
#include "physics/bodies/rigidbody_2d_group.h"

namespace kestrune {

namespace {

// Fills out with one entry per element from pick(bounds state or null); false when the target
// holds neither group. Members index the elements when the target has a character group: its
// body group skips members without a body, so body i need not be member i.
template <class T, class Pick>
bool ReadOutStates(ForceBuffer& buffer, std::vector<T>& out, Pick pick) {
  engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(buffer.gameObject());
  if (!target) return false;
  // Resets every entry to the buffer's length first, which drops flags of the previous buffer and
  // makes elements beyond the end of a shorter group count as not out.
  out.assign(static_cast<std::size_t>(buffer.length()), T{});
  if (const auto* group = target->GetComponent<CharacterGroup>()) {
    // Bounded by both lengths, since the group may have grown or shrunk after the buffer was
    // sized.
    for (std::size_t i = 0; i < out.size() && i < group->groupObjects.size(); ++i) {
      const Character* member = group->groupObjects[i].get();
      out[i] = pick(member ? member->outOfScreen.get() : nullptr);
    }
    // Returns even for an empty character group, so a body group on the same target is not
    // consulted.
    return true;
  }
  if (const auto* group = target->GetComponent<Rigidbody2DGroup>()) {
    for (std::size_t i = 0; i < out.size() && i < group->bodies.size(); ++i) {
      const engine::Rigidbody2D* body = group->bodies[i].get();
      // A body carries its BoundsState as a component beside it, while a character holds a
      // reference to its own; pick handles null for both.
      out[i] = pick(body ? body->GetComponent<BoundsState>() : nullptr);
    }
    return true;
  }
  return false;
}

}  // namespace

void ForceBufferForce_KeepOnScreen::DescribeFields(engine::FieldSet<ForceBufferForce_KeepOnScreen>& f) {
  f.Add("keepOnScreenForceMultiplier", &ForceBufferForce_KeepOnScreen::keepOnScreenForceMultiplier,
        engine::PhysicsLimits::kForce);
}

void ForceBufferForce_KeepOnScreenSeparateAxis::DescribeFields(
    engine::FieldSet<ForceBufferForce_KeepOnScreenSeparateAxis>& f) {
  f.Add("keepOnScreenForceMultiplier", &ForceBufferForce_KeepOnScreenSeparateAxis::keepOnScreenForceMultiplier,
        engine::PhysicsLimits::kForce);
}

// Uses the single overall out flag. The push has the same size however far out the element is,
// because the direction is normalised before the multiplier is applied.
void ForceBufferForce_KeepOnScreen::Sys::OnUpdate() {
  ForEach<ForceBufferForce_KeepOnScreen, ForceBuffer>([this](ForceBufferForce_KeepOnScreen& source, ForceBuffer& buffer) {
    const bool found = ReadOutStates(buffer, isOut, [](const BoundsState* s) { return s && s->state.isOut ? 1 : 0; });
    if (!found) return;
    // The job reads through this raw pointer, so isOut must not be resized or cleared while the
    // job runs.
    const int* out = isOut.data();
    const float multiplier = source.keepOnScreenForceMultiplier;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) {
      // The length check keeps an element at or very near the origin from dividing by zero. For p
      // (3, 4) the length is 5, the direction (-0.6, -0.8), and multiplier 10 adds (-6, -8).
      const float L = glm::length(p[i]);
      if (out[i] == 1 && L >= ForceJobs::kMinLength) F[i] += (-p[i] / L) * multiplier;
    });
    // Clearing a vector keeps its capacity, so the next buffer can refill it without allocating
    // again.
    isOut.clear();
  });
}

// Reads stateX and stateY instead of the overall flag, so an element out on one side is not also
// dragged along the other axis.
void ForceBufferForce_KeepOnScreenSeparateAxis::Sys::OnUpdate() {
  ForEach<ForceBufferForce_KeepOnScreenSeparateAxis, ForceBuffer>(
      [this](ForceBufferForce_KeepOnScreenSeparateAxis& source, ForceBuffer& buffer) {
        const bool found = ReadOutStates(buffer, outStates, [](const BoundsState* s) {
          // A missing bounds state gives a default OutState, the same value that unfilled entries
          // have.
          return s ? OutState{s->stateX.isOut ? 1 : 0, s->stateY.isOut ? 1 : 0} : OutState{};
        });
        if (!found) return;
        const OutState* out = outStates.data();
        const float multiplier = source.keepOnScreenForceMultiplier;
        const glm::vec2* p = buffer.positions.data();
        glm::vec2* F = buffer.forces.data();
        ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) {
          // Only the sign of the position counts, not the distance. At p (12, 3), out on x alone,
          // multiplier 10 adds (-10, 0); out on both axes it adds (-10, -10), a longer push than
          // on a single axis.
          const float x = out[i].isOutX == 1 ? -ForceJobs::Sign(p[i].x) : 0.0f;
          const float y = out[i].isOutY == 1 ? -ForceJobs::Sign(p[i].y) : 0.0f;
          F[i] += glm::vec2(x, y) * multiplier;
        });
        outStates.clear();
      });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_KeepOnScreen>();
template void engine::ComponentRegistry::Register<ForceBufferForce_KeepOnScreenSeparateAxis>();
template void SystemRegistry::Register<ForceBufferForce_KeepOnScreen::Sys>(std::string_view);
template void SystemRegistry::Register<ForceBufferForce_KeepOnScreenSeparateAxis::Sys>(std::string_view);

}  // namespace kestrune
