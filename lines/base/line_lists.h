#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The lists of a line object, one element per point (N = positions.size()). Each list belongs to
// its line alone and lives as long as its component; the systems keep the sizes at N every frame.

// World position of each point (x, y; z is the drawing depth).
class LinePositions : public AutoSystemData<LinePositions> {
  KESTRUNE_COMPONENT(LinePositions, AutoSystemData<LinePositions>)

 public:
  static void DescribeFields(engine::FieldSet<LinePositions>&) {}
  std::vector<glm::vec3> positions;
  // Not authored: the frame (engine::Clock::framesSinceLaunch) on which a system that knows it
  // moved the points last did; a mesh built on that frame is rebuilt without comparing its
  // inputs. Systems that can't tell leave it, and the meshes compare.
  std::int64_t movedOnFrame = -1;
};

// Direction of the line at each point: unit length inside, close to unit at the two ends. The
// normal of a point is its tangent turned a quarter clockwise: (t.y, -t.x, 0).
class LineTangents : public AutoSystemData<LineTangents> {
  KESTRUNE_COMPONENT(LineTangents, AutoSystemData<LineTangents>)

 public:
  static void DescribeFields(engine::FieldSet<LineTangents>&) {}
  std::vector<glm::vec3> tangents;

  // UpdateSystems 184, lines with LinePositions: each interior tangent becomes the direction from
  // the point before to the point after (zero where they coincide); the two end tangents keep
  // the curve's. Parallel over batches of 32 points.
  struct GenerateFromPositionsSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Distance of each point from the first along the polyline, and the total.
class LineLength : public AutoSystemData<LineLength> {
  KESTRUNE_COMPONENT(LineLength, AutoSystemData<LineLength>)

 public:
  static void DescribeFields(engine::FieldSet<LineLength>&) {}
  std::vector<float> lengthsAlongLine;  // element 0 is 0
  float length = 0;                     // the last element, 0 without points
  bool requiresLengthUpdate = false;    // set when the points were rebuilt

  // BaseLineSystems 5: lengthsAlongLine gets one element per point (new ones 0). A line
  // without a LinePositions is skipped and, after the others are done, reported by a throw.
  struct InitCountFromLineSys : UpdateSystem {
    void OnUpdate() override;
  };
  // BaseLineSystems 6: after a rebuild of the points, the distances along them (3D) and the
  // total; then clears requiresLengthUpdate. Lines without a LinePositions are skipped.
  struct UpdateLineLengthSystem : UpdateSystem {
    void OnUpdate() override;
  };
};

// Full width of the line at each point, in world units.
class LineWidth : public AutoSystemData<LineWidth> {
  KESTRUNE_COMPONENT(LineWidth, AutoSystemData<LineWidth>)

 public:
  static void DescribeFields(engine::FieldSet<LineWidth>&) {}
  std::vector<float> widths;

  // UpdateSystems 159: widths gets one element per point (new ones 0). A line without a
  // LinePositions is skipped and, after the others are done, reported by a throw.
  struct InitCountFromLineSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Sideways displacement of each point along its normal; rebuilt from 0 every frame.
class LineNormalOffsets : public AutoSystemData<LineNormalOffsets> {
  KESTRUNE_COMPONENT(LineNormalOffsets, AutoSystemData<LineNormalOffsets>)

 public:
  static void DescribeFields(engine::FieldSet<LineNormalOffsets>&) {}
  std::vector<float> normalOffsets;

  // UpdateSystems 178, lines with LinePositions: normalOffsets gets one element per point.
  struct InitCountFromLineSys : UpdateSystem {
    void OnUpdate() override;
  };
  // UpdateSystems 183, lines with LinePositions and LineTangents: moves each point by its offset
  // along its normal, one job per line, and marks a line with an offset other than 0 moved.
  // Indexes beyond a shorter list are left alone.
  struct ApplyToPosSys : UpdateSystem {
    void OnUpdate() override;

   private:
    struct Job {
      LineNormalOffsets* offsets;
      LinePositions* positions;
      const LineTangents* tangents;
    };
    std::vector<Job> jobs_;  // this frame's lines, kept so a warm frame allocates nothing
  };
};

// The length of line network before this line's first point: the phase of its noises and the
// start of its mesh's texture coordinate.
class LineStartOffset : public AutoSystemData<LineStartOffset> {
  KESTRUNE_COMPONENT(LineStartOffset, AutoSystemData<LineStartOffset>)

 public:
  static void DescribeFields(engine::FieldSet<LineStartOffset>& f);
  float offset = 0;
  bool loopReported = false;  // not authored: a ring upstream is logged once until it is gone
};

}  // namespace kestrune
