/*
 * Clears the sideways offsets of lines that carry LineNormalReset at UpdateSystems 179. The fluid
 * noise at 181 adds to these offsets with +=, so without the reset its wiggle would pile up from
 * frame to frame.
 */
#include "lines/shape/line_normal_reset.h"

#include "engine/core/objects/component_registration.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"

namespace kestrune {

void LineNormalReset::Sys::OnUpdate() {
  ForEach<LineNormalReset, LineNormalOffsets>([](LineNormalReset&, LineNormalOffsets& line) {
    float* o = line.normalOffsets.data();
    engine::RunParallelFor(static_cast<int>(line.normalOffsets.size()), 64, [=](int i) { o[i] = 0; });
  });
}

template void engine::ComponentRegistry::Register<LineNormalReset>();
template void SystemRegistry::Register<LineNormalReset::Sys>(std::string_view);

}  // namespace kestrune
