/*
 * Pulls the bodies of a force buffer toward a centre when they lie in the direction of an input
 * angle, and lets strongly pulled characters fall into holes. Angles are authored, rebuilt from
 * pressed pointers or turned by set velocities; the force system turns them into one weight per
 * body, which scales the force and stays in forceWeights. The permission system reads those
 * weights by index, so it acts on the latest force pass and relies on the buffer and the group
 * sharing one order.
 */
#include "mechanics/interactions/holes/force_to_hole.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/physics_limits.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/math/vector_math.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kAngle{-1e6, 1e6};

// Authored lists longer than the cap are cut, said once.
void CapAngles(std::vector<float>& list, const engine::GameObject& object, const char* field) {
  if (static_cast<int>(list.size()) <= ForceBufferForce_ToHole::kMaxInputAngles) return;
  engine::Log::Warning(fmt::format("'{}': {} has {} entries; the first {} are used", object.name(), field, list.size(),
                                   ForceBufferForce_ToHole::kMaxInputAngles));
  // Cuts the component's own list, so the next update finds it within the cap and does not warn
  // again.
  list.resize(ForceBufferForce_ToHole::kMaxInputAngles);
}
}  // namespace

void ForceBufferForce_ToHole::DescribeFields(engine::FieldSet<ForceBufferForce_ToHole>& f) {
  // normalizedFadeDist within 0..1 keeps the full-force angle at or below maxAngle, which Weight's
  // ramp relies on. forceWeights is not listed because each force pass rewrites it.
  f.Add("inputAngles", &ForceBufferForce_ToHole::inputAngles)
      .Add("maxAngle", &ForceBufferForce_ToHole::maxAngle, {1e-3, 180})
      .Add("pushForceMultiplier", &ForceBufferForce_ToHole::pushForceMultiplier, engine::PhysicsLimits::kForce)
      .Add("center", &ForceBufferForce_ToHole::center, engine::PhysicsLimits::kCoordinate)
      .Add("normalizedFadeDist", &ForceBufferForce_ToHole::normalizedFadeDist, {0, 1});
}

float ForceBufferForce_ToHole::Weight(float a, const float* angles, int count, float maxAngle,
                                      float fullForceAngleMultiplier) {
  // lo is where the weight is 0 and hi where it reaches 1, so hi is the smaller angle and the ramp
  // runs backwards. The 0.0001 keeps hi - lo from being zero when the multiplier is 1, which would
  // divide by zero; the edge is then almost a hard step.
  const float lo = maxAngle, hi = maxAngle * fullForceAngleMultiplier - 0.0001f;
  float w = 0;
  for (int k = 0; k < count; ++k)
    w += std::clamp((std::fabs(mathutils::DeltaAngle(a, angles[k])) - lo) / (hi - lo), 0.0f, 1.0f);
  return w;
}

void ForceBufferForce_ToHole::Sys::OnUpdate() {
  ForEach<ForceBufferForce_ToHole, ForceBuffer>([this](ForceBufferForce_ToHole& force, ForceBuffer& buffer) {
    CapAngles(force.inputAngles, force.gameObject(), "ForceBufferForce_ToHole.inputAngles");
    angles_.assign(force.inputAngles.begin(), force.inputAngles.end());
    const int n = buffer.length();
    // Must come before data() is taken below, since resizing can move the storage. Weights follow
    // the buffer's current length, one per body.
    force.forceWeights.resize(static_cast<std::size_t>(n));
    const glm::vec2 c = force.center;
    const float maxAngle = force.maxAngle, full = 1 - force.normalizedFadeDist, k = force.pushForceMultiplier;
    const float* angles = angles_.data();
    const int count = static_cast<int>(angles_.size());
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    float* weights = force.forceWeights.data();
    // The lambda copies plain values and pointers, and call i writes only F[i] and weights[i], so
    // no element depends on another. The vectors behind the pointers must not be resized until the
    // loop is done.
    ForceJobs::ForEachLightElement(n, 32, [=](int i) {
      const glm::vec2 v = p[i] - c;
      const float w = Weight(std::atan2(v.y, v.x) * 57.29578f, angles, count, maxAngle, full);
      const float length = glm::length(v);
      // Adds to the forces already in the buffer. For v = (3, 4), k = 10 and w = 0.5 the unit
      // vector toward the centre is (-0.6, -0.8) and the force (-3, -4). The distance test
      // prevents a division by a length near zero; such a body gets no force, but its weight is
      // still stored and counts for the fall permission.
      if (w > 0 && length >= kMinDistance) F[i] += (-v / length) * k * w;
      weights[i] = w;
    });
  });
}

void ForceBufferForce_ToHoleInputAnglesFromMouse::Sys::OnUpdate() {
  if (AllInstances<ForceBufferForce_ToHoleInputAnglesFromMouse>::list().objects.Count() == 0) return;
  const InputManager* input = FirstInstance<InputManager>::Object();
  ForEach<ForceBufferForce_ToHoleInputAnglesFromMouse, ForceBufferForce_ToHole>(
      [input](ForceBufferForce_ToHoleInputAnglesFromMouse&, ForceBufferForce_ToHole& force) {
        // Emptied even without an InputManager, so angles last only as long as a pointer is
        // pressed. With none left, the next force pass gives each body weight 0 and no force.
        force.inputAngles.clear();
        if (!input) return;
        for (int id : input->inputHandleIds) {
          const auto found = input->inputHandles.find(id);
          const engine::GameObject* handle = found == input->inputHandles.end() ? nullptr : found->second.get();
          const auto* pressed = handle ? handle->GetComponent<InputHandlePressedState>() : nullptr;
          const auto* position = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
          // An id without a live handle, or a handle lacking either state, is passed over like an
          // unpressed one.
          if (!pressed || !position || !pressed->IsPointerPressed()) continue;
          // Stops before the list exceeds the cap, so CapAngles has nothing to cut here. When more
          // pointers are pressed, those earlier in inputHandleIds win.
          if (static_cast<int>(force.inputAngles.size()) >= ForceBufferForce_ToHole::kMaxInputAngles) break;
          force.inputAngles.push_back(mathutils::vectorToAngle(glm::vec2(position->position)));
        }
      });
}

void ForceBufferForce_ToHoleInputVelocities::DescribeFields(engine::FieldSet<ForceBufferForce_ToHoleInputVelocities>& f) {
  f.Add("angleVelocities", &ForceBufferForce_ToHoleInputVelocities::angleVelocities);
}

void ForceBufferForce_ToHoleInputVelocities::Sys::OnUpdate() {
  ForEach<ForceBufferForce_ToHoleInputVelocities, ForceBufferForce_ToHole>(
      [](ForceBufferForce_ToHoleInputVelocities& turn, ForceBufferForce_ToHole& force) {
        // Velocities pair with angles by index. Extra velocities are ignored, while a missing one
        // throws before any angle of this object has moved.
        if (turn.angleVelocities.size() < force.inputAngles.size())
          throw std::out_of_range(fmt::format("ForceBufferForce_ToHoleInputVelocities on '{}': {} angle velocities for {} input angles",
                                              turn.gameObject().name(), turn.angleVelocities.size(), force.inputAngles.size()));
        for (std::size_t i = 0; i < force.inputAngles.size(); ++i) {
          const float a = force.inputAngles[i] + turn.angleVelocities[i] * PhysicsTime::dt;
          // Not wrapped, as authored; kept within what a float still turns by.
          force.inputAngles[i] = std::isfinite(a) ? std::clamp(a, -1e6f, 1e6f) : 0.0f;
        }
      });
}

void FallInHoleEnabledFromForce::DescribeFields(engine::FieldSet<FallInHoleEnabledFromForce>& f) {
  f.Add("fallInHoleEnabledThreshold", &FallInHoleEnabledFromForce::fallInHoleEnabledThreshold, {0, 1e6});
}

void FallInHoleEnabledFromForce::Sys::OnUpdate() {
  ForEach<FallInHoleEnabledFromForce, ForceBufferForce_ToHole>(
      [](FallInHoleEnabledFromForce& permission, ForceBufferForce_ToHole& force) {
        engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(permission.gameObject());
        const CharacterGroup* group = target ? target->GetComponent<CharacterGroup>() : nullptr;
        // Without a target that has a group, the permissions stay as they were.
        if (!group) return;
        // A group larger than the weight list is accepted; members beyond the last weight keep
        // their former permission. A smaller one would be indexed past its end, so it throws.
        if (group->groupObjects.size() < force.forceWeights.size())
          throw std::out_of_range(fmt::format("FallInHoleEnabledFromForce on '{}': {} weights for a group of {}",
                                              permission.gameObject().name(), force.forceWeights.size(),
                                              group->groupObjects.size()));
        for (std::size_t i = 0; i < force.forceWeights.size(); ++i)
          if (Character* c = group->groupObjects[i].get())
            if (CharacterStateManager* manager = c->stateManager.get())
              manager->fallInHoleEnabled = force.forceWeights[i] > permission.fallInHoleEnabledThreshold;
      });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_ToHole>();
template void engine::ComponentRegistry::Register<ForceBufferForce_ToHoleInputAnglesFromMouse>();
template void engine::ComponentRegistry::Register<ForceBufferForce_ToHoleInputVelocities>();
template void engine::ComponentRegistry::Register<FallInHoleEnabledFromForce>();
template void SystemRegistry::Register<ForceBufferForce_ToHole::Sys>(std::string_view);
template void SystemRegistry::Register<ForceBufferForce_ToHoleInputAnglesFromMouse::Sys>(std::string_view);
template void SystemRegistry::Register<ForceBufferForce_ToHoleInputVelocities::Sys>(std::string_view);
template void SystemRegistry::Register<FallInHoleEnabledFromForce::Sys>(std::string_view);

}  // namespace kestrune
