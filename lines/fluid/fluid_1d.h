#pragma once

#include <glm/vec2.hpp>
#include <array>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The state of one fluid cell; the lists store it as a 2-float vector (x pressure, y velocity).
struct Fluid1DCell {
  float pressure = 0;  // arbitrary unit, around 20000 in the game's networks
  float velocity = 0;  // world units per second along the line
  Fluid1DCell() = default;
  Fluid1DCell(float p, float v) : pressure(p), velocity(v) {}
  explicit Fluid1DCell(glm::vec2 v) : pressure(v.x), velocity(v.y) {}
  operator glm::vec2() const { return {pressure, velocity}; }
  static void DescribeFields(engine::FieldSet<Fluid1DCell>& f);
};

// The fluid of a line: one cell per segment. The three lists always have the same count, the
// line's point count - 1 (none for a line of fewer than two points).
class Fluid1D : public AutoSystemData<Fluid1D> {
  KESTRUNE_COMPONENT(Fluid1D, AutoSystemData<Fluid1D>)

 public:
  static void DescribeFields(engine::FieldSet<Fluid1D>& f);
  std::vector<glm::vec2> cell;              // produced by the last physics tick
  std::vector<glm::vec2> prevCell;          // the tick before
  std::vector<glm::vec2> interpolatedCell;  // per-frame blend of the two, read by what is drawn
  float length = 0;                         // the line's length, copied every frame
  std::array<glm::vec2, 1> averageCell{};   // mean of cell at the start of the fluid pass
  Fluid1DCell pressurePoolStart{20000, 0};  // the values new cells are filled from
  Fluid1DCell pressurePoolEnd{20000, 0};

  int cellCount() const { return static_cast<int>(cell.size()); }

  // UpdateSystems 146: interpolatedCell = lerp(prevCell, cell, PhysicsTime's interpolation).
  struct InterpolateSys : UpdateSystem {
    void OnUpdate() override;
  };
};

namespace Fluid1DUtils {
// length / cell count; 0 for a fluid without cells.
float GetCellSize(const Fluid1D& fluid);
}  // namespace Fluid1DUtils

// Marker: the fluid of its object is sized from the line's points.
class Fluid1DSizeFromLine : public AutoSystemData<Fluid1DSizeFromLine> {
  KESTRUNE_COMPONENT(Fluid1DSizeFromLine, AutoSystemData<Fluid1DSizeFromLine>)

 public:
  static void DescribeFields(engine::FieldSet<Fluid1DSizeFromLine>&) {}
  // UpdateSystems 145: when the point count changed, refills all three lists from the pools
  // (cell k at k / cellCount of the way); then copies the line's length.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Names the root of a line network (the object carrying LineSimulation).
class Fluid1DGroupTarget : public AutoSystemData<Fluid1DGroupTarget> {
  KESTRUNE_COMPONENT(Fluid1DGroupTarget, AutoSystemData<Fluid1DGroupTarget>)

 public:
  static void DescribeFields(engine::FieldSet<Fluid1DGroupTarget>& f);
  engine::Handle<engine::GameObject> targetGroup;
};

}  // namespace kestrune
