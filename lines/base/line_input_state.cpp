#include "lines/base/line_input_state.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"

namespace kestrune {

void LineInputState::DescribeFields(engine::FieldSet<LineInputState>& f) {
  f.Add("resetSpeed", &LineInputState::resetSpeed, {0, 1e6f});
}

template void engine::ComponentRegistry::Register<LineInputState>();

}  // namespace kestrune
