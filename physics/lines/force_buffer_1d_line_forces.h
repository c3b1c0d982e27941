#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Drags every body of a 1D buffer toward the velocity of the fluid under it (the body's
// Fluid1DCellAtPosition): acceleration += (cell velocity - velocity) / dt × forceMultiplier.
class ForceBuffer1DForce_FluidForce : public AutoSystemData<ForceBuffer1DForce_FluidForce> {
  KESTRUNE_COMPONENT(ForceBuffer1DForce_FluidForce, AutoSystemData<ForceBuffer1DForce_FluidForce>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBuffer1DForce_FluidForce>& f);
  float forceMultiplier = 1;

  // PhysicsSystems 103.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<float> cellVelocities;  // scratch, one per body
  };
};

// Pushes bodies near the start of a line without an open input and near the end of a line
// without an open output. A positive force pushes toward larger positions at both ends.
class ForceBuffer1DForce_LinePush : public AutoSystemData<ForceBuffer1DForce_LinePush> {
  KESTRUNE_COMPONENT(ForceBuffer1DForce_LinePush, AutoSystemData<ForceBuffer1DForce_LinePush>)

 public:
  struct PushForceSettings {
    static void DescribeFields(engine::FieldSet<PushForceSettings>& f);
    float fade = 10;    // units over which the push falls to 0; must be > 0
    float force = 10;   // units/s² at full weight
    float offset = 0;   // from the line's start (start push) or end (end push)
  };
  static void DescribeFields(engine::FieldSet<ForceBuffer1DForce_LinePush>& f);
  PushForceSettings startSettings;
  PushForceSettings endSettings;

  // PhysicsSystems 104.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    // scratch, one per body: its line's length and whether that line has an open input / output
    std::vector<float> lineLengths;
    std::vector<unsigned char> hasInput;
    std::vector<unsigned char> hasOutput;
  };
};

}  // namespace kestrune
