/*
 * Redraws the network's line points each update from a pool of marker copies. One running index
 * crosses all lines, so a copy belongs to no particular line and may show another point next time.
 * The pool grows on demand up to kMaxMarkers and never shrinks; copies left over are only hidden.
 */
#include "demo/fluid_line_strip_demo.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/render/sprite_renderer.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/simulation/line_simulation.h"

namespace kestrune {

void FluidLineStripDemo::DescribeFields(engine::FieldSet<FluidLineStripDemo>& f) {
  f.Add("marker", &FluidLineStripDemo::marker)
      .Add("lowColor", &FluidLineStripDemo::lowColor)
      .Add("highColor", &FluidLineStripDemo::highColor)
      .Add("pressureRange", &FluidLineStripDemo::pressureRange, {0, 1e9});
}

namespace {
// Does not clamp t: 0.5 between reds of 0.2 and 0.6 gives 0.4, while a t outside 0 to 1 would
// overshoot the end colours.
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void FluidLineStripDemo::Update() {
  const LineSimulation* network = GetComponent<LineSimulation>();
  const engine::GameObject* source = marker.get();
  if (!network || !source) return;
  std::size_t used = 0;
  for (const auto& handle : network->lineObjects) {
    const engine::GameObject* line = handle.get();
    const auto* positions = line ? line->GetComponent<LinePositions>() : nullptr;
    const auto* widths = line ? line->GetComponent<LineWidth>() : nullptr;
    const auto* fluid = line ? line->GetComponent<Fluid1D>() : nullptr;
    // Skipping empty cells here also keeps cells.size() - 1 below from wrapping round.
    if (!positions || !widths || !fluid || fluid->interpolatedCell.empty()) continue;
    const auto& cells = fluid->interpolatedCell;
    for (std::size_t i = 0; i < positions->positions.size() && used < kMaxMarkers; ++i, ++used) {
      if (used == markers_.size()) markers_.emplace_back();
      // The slot is empty when just added or when its copy has since been destroyed; both cases
      // get a new copy.
      if (!markers_[used]) markers_[used] = &engine::Instantiate(*source, &gameObject());
      engine::GameObject& m = *markers_[used].get();
      // Needed for a new copy of the inactive marker as well as for one hidden by an earlier
      // update.
      m.SetActive(true);
      m.transform().SetPosition(positions->positions[i]);
      // Points without a width, or thinner than 0.05, are drawn at 0.05 so that they stay visible.
      const float width = i < widths->widths.size() ? std::max(widths->widths[i], 0.05f) : 0.05f;
      m.transform().SetLocalScale({width, width, 1});
      // Points beyond the last cell take the last cell's value.
      const float pressure = cells[std::min(i, cells.size() - 1)].x;
      if (auto* sprite = m.GetComponent<engine::SpriteRenderer>())
        sprite->color = Mix(lowColor, highColor, FloatRangeUtils::GetNormalizedInRange(pressureRange, pressure));
    }
  }
  for (std::size_t i = used; i < markers_.size(); ++i)
    if (engine::GameObject* m = markers_[i].get()) m->SetActive(false);
}

template void engine::ComponentRegistry::Register<FluidLineStripDemo>();

}  // namespace kestrune
