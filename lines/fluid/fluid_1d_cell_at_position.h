#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class PhysicsBody1D;

// The fluid under a 1D body (x pressure, y velocity), as of the last physics tick.
class Fluid1DCellAtPosition : public AutoSystemData<Fluid1DCellAtPosition> {
  KESTRUNE_COMPONENT(Fluid1DCellAtPosition, AutoSystemData<Fluid1DCellAtPosition>)

 public:
  static void DescribeFields(engine::FieldSet<Fluid1DCellAtPosition>&) {}
  glm::vec2 cell{0.0f};
};

// PhysicsSystems 100, over lines with Fluid1D, LineLength and PhysicsBody1DGroup: samples the
// fluid at every body of the group, cell k taken to sit at point k (the last point reusing the
// last cell), and writes it into the body's Fluid1DCellAtPosition. A line without cells leaves
// its bodies' values as they were. A body without Fluid1DCellAtPosition is skipped and reported
// once the other bodies are written.
struct GetFluidCellAtPosSystem : UpdateSystem {
  void OnUpdate() override;

 private:
  // scratch, reused: the group's bodies, their positions and the sampled cells
  std::vector<PhysicsBody1D*> bodies_;
  std::vector<float> positions_;
  std::vector<glm::vec2> results_;
};

}  // namespace kestrune
