/*
 * Overwrites the range beside each node with the node's own fractions multiplied by the referenced
 * line's length. A missing line or LineLength throws before the range is written, so that node's
 * range keeps its old value.
 */
#include "scenes/setup/setup_range_on_line.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"
#include "scenes/setup/setup_node_run.h"
#include "scenes/values/float_range_component.h"

namespace kestrune {

void Setup_RangeOnLine::DescribeFields(engine::FieldSet<Setup_RangeOnLine>& f) {
  f.Add("lineObject", &Setup_RangeOnLine::lineObject)
      .Add("normalizedRange", &Setup_RangeOnLine::normalizedRange, {-1000, 1000});
}

void Setup_RangeOnLine::Sys::OnUpdate() {
  ForEachSetupNode<Setup_RangeOnLine, FloatRangeComponent>([](Setup_RangeOnLine& node, FloatRangeComponent& range) {
    const float length = RequireReferenced<LineLength>(node.lineObject, node, "Setup_RangeOnLine", "lineObject").length;
    // With a length of 20, the fractions 0.25 and 0.5 give 5 and 10. normalizedRange stays as
    // authored, so a second run does not scale twice.
    range.range = {node.normalizedRange.min * length, node.normalizedRange.max * length};
  });
}

template void engine::ComponentRegistry::Register<Setup_RangeOnLine>();
template void SystemRegistry::Register<Setup_RangeOnLine::Sys>(std::string_view);

}  // namespace kestrune
