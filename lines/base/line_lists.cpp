/*
 * Gives the line components what loading needs: a field description for the one authored value,
 * the start offset, and explicit instantiations of their registration.
 */
#include "lines/base/line_lists.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void LineStartOffset::DescribeFields(engine::FieldSet<LineStartOffset>& f) {
  // The other lists describe no fields, because systems size and fill them at run time.
  f.Add("offset", &LineStartOffset::offset, {-1e6f, 1e6f});
}

template void engine::ComponentRegistry::Register<LinePositions>();
template void engine::ComponentRegistry::Register<LineTangents>();
template void engine::ComponentRegistry::Register<LineLength>();
template void engine::ComponentRegistry::Register<LineWidth>();
template void engine::ComponentRegistry::Register<LineNormalOffsets>();
template void engine::ComponentRegistry::Register<LineStartOffset>();

}  // namespace kestrune
