/*
 * Gives each body on a line the fluid state at its position. For each fluid it gathers bodies,
 * positions and current values into parallel lists, samples them in a parallel loop, then writes
 * the results back. A body lacking the receiving component is skipped and reported by an exception
 * once the other bodies are done.
 */
#include "lines/fluid/fluid_1d_cell_at_position.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "lines/base/line_length_utils.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"

namespace kestrune {

namespace {
constexpr int kBatch = 32;

// The fluid at distance pos along the line, or keep when pos has no place on it.
glm::vec2 Sample(std::span<const float> lengths, const std::vector<glm::vec2>& cells, float pos, glm::vec2 keep) {
  const LineSegmentInfo info = LineLengthUtils::GetSegmentInfoAtLength(lengths, pos);
  if (!info.isValid() || info.id1 < 0 || !std::isfinite(info.lerp)) return keep;
  // There is one cell fewer than points, so a point index can be one too high. With 3 points and 2
  // cells, ids 1 and 2 both read cell 1. The cell list must not be empty here, or last would be
  // -1; OnUpdate returns early in that case.
  const int last = static_cast<int>(cells.size()) - 1;
  const glm::vec2 a = cells[std::min(last, info.id1)];
  const glm::vec2 b = cells[std::min(last, info.id2)];
  return a + (b - a) * Clamp01(info.lerp);
}
}  // namespace

void GetFluidCellAtPosSystem::OnUpdate() {
  const engine::GameObject* withoutCell = nullptr;
  ForEach<Fluid1D, LineLength, PhysicsBody1DGroup>([&](Fluid1D& fluid, LineLength& line, PhysicsBody1DGroup& group) {
    if (fluid.cell.empty()) return;  // no cell to sample: the values stay
    bodies_.clear();
    positions_.clear();
    for (const auto& handle : group.objects) {
      PhysicsBody1D* body = handle.get();
      if (!body) continue;
      if (!body->GetComponent<Fluid1DCellAtPosition>()) {
        // Only the first such body is remembered, for the message.
        if (!withoutCell) withoutCell = &body->gameObject();
        continue;
      }
      // The two lists must grow together, since index i has to mean the same body in both.
      bodies_.push_back(body);
      positions_.push_back(body->position);
    }
    results_.resize(bodies_.size());
    // Starting from the current values lets Sample hand them back for a body with no place on the
    // line.
    for (std::size_t i = 0; i < bodies_.size(); ++i) results_[i] = bodies_[i]->GetComponent<Fluid1DCellAtPosition>()->cell;
    const std::span<const float> lengths(line.lengthsAlongLine);
    const std::vector<glm::vec2>& cells = fluid.cell;
    // Taken after the resize, which may move the storage.
    const float* p = positions_.data();
    glm::vec2* out = results_.data();
    // The parallel part touches only plain arrays; components are read and written outside it.
    engine::RunParallelFor(static_cast<int>(bodies_.size()), kBatch,
                           [&, p, out](int i) { out[i] = Sample(lengths, cells, p[i], out[i]); });
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->GetComponent<Fluid1DCellAtPosition>()->cell = results_[i];
  });
  // Drops the raw body pointers so that none is kept until the next update.
  bodies_.clear();
  if (withoutCell)
    throw std::runtime_error(
        fmt::format("GetFluidCellAtPosSystem: the body '{}' needs a Fluid1DCellAtPosition", withoutCell->name()));
}

template void engine::ComponentRegistry::Register<Fluid1DCellAtPosition>();
template void SystemRegistry::Register<GetFluidCellAtPosSystem>(std::string_view);

}  // namespace kestrune
