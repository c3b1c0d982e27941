/*
 * Sizes a line's fluid cells to its points and blends the last two physics states for display.
 * Fluid1DSizeFromLine::Sys has to run before InterpolateSys, so that a resized fluid is blended
 * from lists of the new size. Pressure and velocity travel together as one vector, so filling and
 * blending treat both alike.
 */
#include "lines/fluid/fluid_1d.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"

namespace kestrune {

void Fluid1DCell::DescribeFields(engine::FieldSet<Fluid1DCell>& f) {
  f.Add("pressure", &Fluid1DCell::pressure, {0, 1e9}).Add("velocity", &Fluid1DCell::velocity, {-1e6, 1e6});
}

void Fluid1D::DescribeFields(engine::FieldSet<Fluid1D>& f) {
  f.Add("pressurePoolStart", &Fluid1D::pressurePoolStart).Add("pressurePoolEnd", &Fluid1D::pressurePoolEnd);
}

void Fluid1DGroupTarget::DescribeFields(engine::FieldSet<Fluid1DGroupTarget>& f) {
  f.Add("targetGroup", &Fluid1DGroupTarget::targetGroup);
}

float Fluid1DUtils::GetCellSize(const Fluid1D& fluid) {
  return fluid.cell.empty() ? 0.0f : fluid.length / static_cast<float>(fluid.cell.size());
}

void Fluid1DSizeFromLine::Sys::OnUpdate() {
  UpdateSystem::ForEach<Fluid1DSizeFromLine, Fluid1D, LineLength>([](Fluid1DSizeFromLine&, Fluid1D& fluid,
                                                                    LineLength& line) {
    const std::size_t points = line.lengthsAlongLine.size();
    const std::size_t cells = points > 0 ? points - 1 : 0;  // fewer than two points: no cells
    // A mismatch in any one list refills all three, which discards the fluid's current state; an
    // unchanged count leaves it alone.
    if (cells != fluid.cell.size() || cells != fluid.prevCell.size() || cells != fluid.interpolatedCell.size()) {
      const glm::vec2 start = fluid.pressurePoolStart, end = fluid.pressurePoolEnd;
      // All three lists get the same values, so a fresh fluid shows no jump between ticks. With
      // pool pressures of 20000 and 10000 and four cells, the cells get 20000, 17500, 15000 and
      // 12500; the end value itself is not reached.
      for (auto* list : {&fluid.cell, &fluid.prevCell, &fluid.interpolatedCell}) {
        list->resize(cells);
        for (std::size_t k = 0; k < cells; ++k)
          (*list)[k] = start + (end - start) * (static_cast<float>(k) / static_cast<float>(cells));
      }
    }
    // Outside the size check, because a line can stretch without changing its point count.
    fluid.length = line.length;
  });
}

void Fluid1D::InterpolateSys::OnUpdate() {
  const float t = PhysicsTime::interpolationLerp();
  auto& fluids = AllInstances<Fluid1D>::list().objects;
  for (int i = 0; i < fluids.Count(); ++i) {
    Fluid1D& fluid = *fluids[i];
    // The shortest list sets the range, so no index runs past any of the three.
    const std::size_t n = std::min({fluid.cell.size(), fluid.prevCell.size(), fluid.interpolatedCell.size()});
    const glm::vec2* from = fluid.prevCell.data();
    const glm::vec2* to = fluid.cell.data();
    glm::vec2* out = fluid.interpolatedCell.data();
    // At t = 0 this shows prevCell and at t = 1 cell; pressures 100 and 200 at t = 0.25 give 125.
    // Each index writes only its own slot, so the order of the calls does not matter.
    engine::RunParallelFor(static_cast<int>(n), 32, [=](int k) { out[k] = from[k] + (to[k] - from[k]) * t; });
  }
}

template void engine::ComponentRegistry::Register<Fluid1D>();
template void engine::ComponentRegistry::Register<Fluid1DSizeFromLine>();
template void engine::ComponentRegistry::Register<Fluid1DGroupTarget>();
template void SystemRegistry::Register<Fluid1D::InterpolateSys>(std::string_view);
template void SystemRegistry::Register<Fluid1DSizeFromLine::Sys>(std::string_view);

}  // namespace kestrune
