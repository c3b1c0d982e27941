#pragma once

#include <vector>

#include "engine/core/files/color.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/loop/behaviour.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Demo: draws the fluid lines of the network on its object as strips of discs, a copy of
// `marker` (an inactive object with a sprite of one unit) on every point of every line, as
// wide as the line there and coloured by the pressure of the cell there, from lowColor at
// pressureRange.min to highColor at .max: the network's cells as they are, beside the meshes.
class FluidLineStripDemo : public engine::Behaviour {
  KESTRUNE_COMPONENT(FluidLineStripDemo, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<FluidLineStripDemo>& f);
  static constexpr int kMaxMarkers = 4096;
  engine::Handle<engine::GameObject> marker;
  engine::Color lowColor{0.2f, 0.45f, 0.9f, 1};
  engine::Color highColor{0.6f, 0.95f, 1, 1};
  FloatRange pressureRange{19000, 21000};

  void Update() override;

 private:
  std::vector<engine::Handle<engine::GameObject>> markers_;
};

}  // namespace kestrune
