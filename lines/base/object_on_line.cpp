/*
 * Describes and registers the component that places an object on a line, and registers the
 * simulation group.
 */
#include "lines/base/object_on_line.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"

namespace kestrune {

// totalOverlap isn't described, being a computed sum.
void ObjectOnLine::DescribeFields(engine::FieldSet<ObjectOnLine>& f) { f.Add("lineObject", &ObjectOnLine::lineObject); }

template void engine::ComponentRegistry::Register<ObjectOnLine>();
template void engine::ComponentRegistry::Register<ObjectOnLineSimulationGroup>();

}  // namespace kestrune
