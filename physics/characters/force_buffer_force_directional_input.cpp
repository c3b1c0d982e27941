/*
 * Pushes buffer elements vertically away from input points, with a strength that depends on the
 * distance on both axes. Each point adds its share to the forces already in the buffer, so several
 * points, and other sources, sum up.
 */
#include "physics/characters/force_buffer_force_directional_input.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_list_2d.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

using engine::PhysicsLimits::kCoordinate;
using engine::PhysicsLimits::kForce;
using ForceJobs::InverseLerp;

void ForceBufferForce_DirectionalInput::DescribeFields(engine::FieldSet<ForceBufferForce_DirectionalInput>& f) {
  using S = ForceBufferForce_DirectionalInput;
  f.Add("xRange", &S::xRange, kCoordinate).Add("yRange", &S::yRange, kCoordinate).Add("maxForce", &S::maxForce, kForce);
}

void ForceBufferForce_DirectionalInput::Sys::OnUpdate() {
  ForEach<ForceBufferForce_DirectionalInput, ForceBuffer, InputList2D>(
      [](ForceBufferForce_DirectionalInput& source, ForceBuffer& buffer, InputList2D& inputs) {
        const FloatRange xRange = source.xRange, yRange = source.yRange;
        const float maxForce = source.maxForce;
        const glm::vec2* p = buffer.positions.data();
        glm::vec2* F = buffer.forces.data();
        // One job per input point, in list order, so the sums come out the same on any thread count.
        for (const InputList2D::InputData& input : inputs.inputData) {
          const glm::vec2 q = input.position;
          // One NaN coordinate would otherwise spread to the force of every element, so such a
          // point is skipped whole.
          if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
          // The job captures copies of the pointers and settings, and index i writes only F[i], so
          // elements do not disturb one another.
          ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) {
            const glm::vec2 r = p[i] - q;
            // With the default ranges and force, an element 5 across and 20 above gets 0.5 * 1 *
            // 100 = 50 upwards; 20 below gives -50. Straight above or below the point the x factor
            // is 0, and so is the force.
            const float y = InverseLerp(xRange, std::abs(r.x)) * InverseLerp(yRange, std::abs(r.y)) * maxForce *
                            ForceJobs::Sign(r.y);
            F[i].y += y;
          });
        }
      });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_DirectionalInput>();
template void SystemRegistry::Register<ForceBufferForce_DirectionalInput::Sys>(std::string_view);

}  // namespace kestrune
