/*
 * Ties the field names "lineObject", "objectOnLine" and "lineOffset" to their members, and
 * instantiates Register here for four component types, so code that sees only its declaration can
 * link against it. A renamed string changes the field's name, not the member.
 */
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "lines/objects/object_on_line.h"
#include "lines/objects/object_on_line_simulation_group.h"

namespace kestrune {

void ObjectOnLine::DescribeFields(engine::FieldSet<ObjectOnLine>& f) { f.Add("lineObject", &ObjectOnLine::lineObject); }

void AngleFromLine::DescribeFields(engine::FieldSet<AngleFromLine>& f) {
  f.Add("objectOnLine", &AngleFromLine::objectOnLine).Add("lineOffset", &AngleFromLine::lineOffset, {-1e6, 1e6});
}

template void engine::ComponentRegistry::Register<ObjectOnLine>();
template void engine::ComponentRegistry::Register<ObjectOnLineGroup>();
template void engine::ComponentRegistry::Register<ObjectOnLineSimulationGroup>();
template void engine::ComponentRegistry::Register<AngleFromLine>();

}  // namespace kestrune
