#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/transform.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/rectangle.h"
#include "lines/curves/bezier_segment_3d.h"

namespace kestrune {

// One point of a curve with its two handles. The handles are positions in the point's own
// space, not offsets from it.
struct BezierCurve3DPoint {
  // Editing information only; nothing reads it at run time.
  enum class HandleAlignment : std::int32_t { Connected = 0, Broken = 1 };

  glm::vec3 position{0};
  glm::vec3 inHandle{0};
  glm::vec3 outHandle{0};
  HandleAlignment handleAlignment = HandleAlignment::Connected;

  static void DescribeFields(engine::FieldSet<BezierCurve3DPoint>& f);
};

// The authored curve of a line, its points local to the object (normalised to the rectangle on
// an object with a RectTransform). Whoever edits the points sets hasChanged, which lasts to the
// end of the frame's line block.
class BezierCurve3D : public AutoSystemData<BezierCurve3D> {
  KESTRUNE_COMPONENT(BezierCurve3D, AutoSystemData<BezierCurve3D>)

 public:
  // The most points a file may give one curve.
  static constexpr std::size_t kMaxPoints = 4096;

  static void DescribeFields(engine::FieldSet<BezierCurve3D>& f);
  std::vector<BezierCurve3DPoint> points;
  bool closed = false;  // one more segment from the last point back to the first
  bool hasChanged = true;

  // UpdateSystems 187: clears hasChanged.
  struct ResetHasChanged : SimpleSystem<BezierCurve3D> {
    void OnUpdateInstance(BezierCurve3D& curve) override { curve.hasChanged = false; }
  };
};

// Marker: the line continues the line upstream of it (start offsets).
class BezierCurve3DConnectEndpoints : public AutoSystemData<BezierCurve3DConnectEndpoints> {
  KESTRUNE_COMPONENT(BezierCurve3DConnectEndpoints, AutoSystemData<BezierCurve3DConnectEndpoints>)

 public:
  static void DescribeFields(engine::FieldSet<BezierCurve3DConnectEndpoints>&) {}
};

// A point and both handles carried from one space to another.
struct BezierCurve3DPointUtils {
  // x and y read as 0..1 across rect (unclamped), z becomes 0.
  static BezierCurve3DPoint NormalizedToLocal(const Rectangle& rect, const BezierCurve3DPoint& p);
  static BezierCurve3DPoint LocalToWorld(const engine::Transform& transform, const BezierCurve3DPoint& p);
  // Through the object's rectangle first when it has a RectTransform, then to world space.
  static BezierCurve3DPoint NormalizedToWorld(const engine::Transform& transform, const BezierCurve3DPoint& p);
};

struct BezierCurve3DUtils {
  // Appends the world segments of the curve: point i-1 to point i, and for a closed curve the
  // last point back to point 0. Fewer than two points give none.
  static void GenerateWorldSegments(const BezierCurve3D& curve, std::vector<BezierSegment3D>& segments);
  // The segment from point a to point b: (a.position, a.outHandle, b.inHandle, b.position).
  static BezierSegment3D SegmentBetween(const BezierCurve3DPoint& a, const BezierCurve3DPoint& b);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::BezierCurve3DPoint::HandleAlignment> {
  using E = kestrune::BezierCurve3DPoint::HandleAlignment;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Connected", E::Connected}, {"Broken", E::Broken}}};
};
