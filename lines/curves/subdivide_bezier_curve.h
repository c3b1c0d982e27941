#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "lines/base/line_segment_info.h"
#include "lines/curves/bezier_segment_3d.h"

namespace kestrune {

class BezierCurve3D;

// The curve on the same object resampled into world points an equal distance apart, with their
// tangents; rebuilt only when the curve changed or the object moved, and copied into the line's
// LinePositions and LineTangents every frame.
class SubdivideBezierCurve : public AutoSystemData<SubdivideBezierCurve> {
  KESTRUNE_COMPONENT(SubdivideBezierCurve, AutoSystemData<SubdivideBezierCurve>)

 public:
  // The most points one line may get, far above any scene's (a curve 25,000 units long at the
  // default 4 per unit).
  static constexpr int kMaxPoints = 100'000;

  static void DescribeFields(engine::FieldSet<SubdivideBezierCurve>& f);
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> tangents;  // blended linearly from the curve's, close to unit length
  int subdivCountPerUnit = 4;       // points per world unit of length, at least 1
  bool requiresUpdate = true;
  glm::mat4 lastBezierLineMatrix{1};  // the object's local-to-world matrix at the last rebuild

  // SubdivideBezierCurve.Systems 1, objects with a BezierCurve3D. A curve of no length gives one
  // point, a curve without segments none, a curve shorter than one spacing only its start. A
  // rebuild that cannot be made (subdivCountPerUnit below 1, too many points, a curve beyond
  // float range) leaves the line empty and throws, naming object and field.
  struct SubdivideSys : UpdateSystem {
    void OnUpdate() override;

   private:
    void Rebuild(SubdivideBezierCurve& line, const BezierCurve3D& curve);
    // Scratch lists of one rebuild, kept so that a rebuild allocates only when it outgrows them.
    std::vector<BezierSegment3D> segments_;
    std::vector<float> parameters_;
    std::vector<glm::vec3> densePoints_;
    std::vector<glm::vec3> denseTangents_;
    std::vector<float> distances_;
    std::vector<LineSegmentInfo> samples_;
  };
  // SubdivideBezierCurve.Systems 2, objects with LinePositions: copies the points into it.
  struct CopyPosToLineSys : UpdateSystem {
    void OnUpdate() override;
  };
  // SubdivideBezierCurve.Systems 3, objects with LineTangents: copies the tangents into it.
  struct CopyTangentsToLineSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
