/*
 * Keeps a 1D range in step with the length of the line on the same object, and makes that range a
 * readable field.
 */
#include "geometry/components/positions/world_1d_extents.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"

namespace kestrune {

void World1DExtents::DescribeFields(engine::FieldSet<World1DExtents>& f) {
  f.Add("range", &World1DExtents::range, {-1e6, 1e6});
}

void LineLengthToPhysics1DWorldExtents::Sys::OnUpdate() {
  ForEach<LineLengthToPhysics1DWorldExtents, LineLength, World1DExtents>(
      [](LineLengthToPhysics1DWorldExtents&, LineLength& line, World1DExtents& extents) {
        // Written on every update, so a range read from a file lasts only until the first one when
        // a LineLength is present. A length of 12.5 gives 0 to 12.5.
        extents.range = {0, line.length};
      });
}

template void engine::ComponentRegistry::Register<World1DExtents>();
template void engine::ComponentRegistry::Register<LineLengthToPhysics1DWorldExtents>();
template void SystemRegistry::Register<LineLengthToPhysics1DWorldExtents::Sys>(std::string_view);

}  // namespace kestrune
