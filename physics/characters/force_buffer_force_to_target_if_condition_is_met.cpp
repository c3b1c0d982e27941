/*
 * Adds a pull toward the world origin to each element of a force buffer, with a strength picked
 * per element from condition data on the same object. Positions and conditions are matched by
 * index, so both have to be up to date before this runs. A buffer whose target has no
 * CharacterGroup is skipped before the condition data is looked up, so a missing
 * ForceBufferConditionData is an error only for character-group targets.
 */
#include "physics/characters/force_buffer_force_to_target_if_condition_is_met.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_condition_data.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

void ForceBufferForce_ToTargetIfConditionIsMet::DescribeFields(
    engine::FieldSet<ForceBufferForce_ToTargetIfConditionIsMet>& f) {
  using S = ForceBufferForce_ToTargetIfConditionIsMet;
  using engine::PhysicsLimits::kForce;
  f.Add("conditionFalseForceMultiplier", &S::conditionFalseForceMultiplier, kForce)
      .Add("conditionTrueForceMultiplier", &S::conditionTrueForceMultiplier, kForce)
      .Add("maxForceDist", &S::maxForceDist, {ForceJobs::kMinLength, engine::PhysicsLimits::kDistance.max});
}

void ForceBufferForce_ToTargetIfConditionIsMet::Sys::OnUpdate() {
  ForEach<ForceBufferForce_ToTargetIfConditionIsMet, ForceBuffer>(
      [](ForceBufferForce_ToTargetIfConditionIsMet& source, ForceBuffer& buffer) {
        engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(source.gameObject());
        if (!target || !target->GetComponent<CharacterGroup>()) return;
        const auto* data = source.GetComponent<ForceBufferConditionData>();
        if (!data)
          throw std::runtime_error(fmt::format(
              "ForceBufferForce_ToTargetIfConditionIsMet on '{}' needs a ForceBufferConditionData beside its buffer",
              source.gameObject().name()));
        const int* condition = data->conditionData.data();
        const int conditions = static_cast<int>(data->conditionData.size());
        const float trueMultiplier = source.conditionTrueForceMultiplier;
        const float falseMultiplier = source.conditionFalseForceMultiplier;
        // Set from code below the authored minimum, the distance is held there rather than divided by.
        const float maxDist = std::max(source.maxForceDist, ForceJobs::kMinLength);
        const glm::vec2* p = buffer.positions.data();
        glm::vec2* F = buffer.forces.data();
        ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) {
          // Direction and strength in one vector, with length 1 at maxDist. For maxDist 10 and
          // multiplier 100, an element at (5, 0) gives g = (-0.5, 0) and a force of -50 on x; one
          // at (20, 0) gives a squared length of 4, is normalised to (-1, 0) and gets -100.
          glm::vec2 g = -p[i] / maxDist;
          const float lengthSqr = glm::dot(g, g);
          // Drops the pull within about 0.3 % of maxDist from the origin, which is 0.03 units for
          // a maxDist of 10.
          if (lengthSqr < 0.00001f)
            g = glm::vec2(0.0f);
          else if (lengthSqr > 1)
            g /= std::sqrt(lengthSqr);
          // The index test comes first so that condition is not read past its end. Elements beyond
          // the condition data, and those with a value other than 1, use the false multiplier,
          // which by default is the stronger one (100 against 10).
          F[i] += g * (i < conditions && condition[i] == 1 ? trueMultiplier : falseMultiplier);
        });
      });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_ToTargetIfConditionIsMet>();
template void SystemRegistry::Register<ForceBufferForce_ToTargetIfConditionIsMet::Sys>(std::string_view);

}  // namespace kestrune
