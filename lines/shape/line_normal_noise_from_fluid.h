#pragma once

#include <span>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "lines/shape/line_end_cells.h"

namespace kestrune {

// Makes its line wiggle sideways where the fluid's pressure is below pressureThreshold: fully
// (±amplitude) at pressure 0, not at all from the threshold up. The noise runs along the line
// from its LineStartOffset, so a line continues the wiggle of the lines upstream of it.
class LineNormalNoiseFromFluid : public AutoSystemData<LineNormalNoiseFromFluid> {
  KESTRUNE_COMPONENT(LineNormalNoiseFromFluid, AutoSystemData<LineNormalNoiseFromFluid>)

 public:
  static void DescribeFields(engine::FieldSet<LineNormalNoiseFromFluid>& f);
  float pressureThreshold = 10000;
  float amplitude = 0.5f;  // world units
  float scale = 2;         // length along the line per unit of noise; > 0
  float speed = 0;         // noise units per second of game time; 0 keeps the wiggle still

  // offsets[i] += k × (noise(lengths[i] / scale + phase) - 0.5) × 2 × amplitude with
  // k = 1 - pressure / pressureThreshold, for the points that have a cell and whose pressure is
  // below the threshold. Parallel over batches of 32 points.
  void AddOffsets(std::span<float> offsets, std::span<const float> lengths, const LineEndCells& cells,
                  float phase) const;

  // UpdateSystems 181, lines with LineLength, Fluid1D, GraphNode, LineStartOffset and
  // LineNormalOffsets; a line without one of them, or with a scale that is not above 0, is
  // skipped and reported after the others are done.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
