/*
 * Intersects two object-defined lines in the xy plane and hands the result on twice: as a number
 * for the FloatValue beside the node, and as the position of the node's own object. Positions and
 * directions are read afresh from the two line objects on each run, so the node keeps no state
 * between updates.
 */
#include "geometry/components/shapes/line_intersection_to_float.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "geometry/math/math_ext.h"
#include "scenes/values/float_value.h"

namespace kestrune {

void LineIntersectionToFloatAlongLine1::DescribeFields(engine::FieldSet<LineIntersectionToFloatAlongLine1>& f) {
  f.Add("line1", &LineIntersectionToFloatAlongLine1::line1).Add("line2", &LineIntersectionToFloatAlongLine1::line2);
}

void LineIntersectionToFloatAlongLine1::Sys::OnUpdate() {
  ForEach<LineIntersectionToFloatAlongLine1, FloatValue>([](LineIntersectionToFloatAlongLine1& node, FloatValue& value) {
    engine::GameObject& object = node.gameObject();
    const engine::GameObject& line1 = RequireObject(node.line1, object, "line1");
    const engine::GameObject& line2 = RequireObject(node.line2, object, "line2");
    const glm::vec2 p1(line1.transform().position());
    const glm::vec2 p2(line2.transform().position());
    const glm::vec2 d1 = RequireComponent<Direction2D>(line1, "LineIntersectionToFloatAlongLine1.line1").direction;
    const glm::vec2 d2 = RequireComponent<Direction2D>(line2, "LineIntersectionToFloatAlongLine1.line2").direction;
    float s = 0;
    // Leaves just this node's callback, before either output is written, so value and position
    // stay a matching pair.
    if (!MathExt::LineLineIntersection(s, glm::vec3(p1, 0), glm::vec3(d1, 0), glm::vec3(p2, 0), glm::vec3(d2, 0))) return;
    value.value = s;
    // Takes d1 at whatever length it has, as s counts in that length: p1 (1, 0), d1 (2, 0) and s 3
    // put the object at (7, 0).
    object.transform().SetPosition(glm::vec3(p1 + d1 * s, 0));
  });
}

template void engine::ComponentRegistry::Register<LineIntersectionToFloatAlongLine1>();
template void SystemRegistry::Register<LineIntersectionToFloatAlongLine1::Sys>(std::string_view);

}  // namespace kestrune
