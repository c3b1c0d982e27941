/*
 * Turns the number of singing children of a group into a scaled integer on each update. The result
 * replaces the IntValue on the same object, so a group with no singers writes 0 instead of keeping
 * the last count. A missing IntValue or group throws before anything is written.
 */
#include "mechanics/interactions/singing/sing_count_to_int.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_state.h"
#include "mechanics/interactions/singing/singer.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void SingCountToInt::DescribeFields(engine::FieldSet<SingCountToInt>& f) {
  f.Add("groupObject", &SingCountToInt::groupObject)
      .Add("onlyCountOnScreen", &SingCountToInt::onlyCountOnScreen)
      .Add("multiply", &SingCountToInt::multiply, {-1e6, 1e6});
}

void SingCountToInt::Sys::OnUpdateInstance(SingCountToInt& source) {
  auto* value = source.GetComponent<IntValue>();
  if (!value) throw std::runtime_error(fmt::format("SingCountToInt on '{}' has no IntValue beside it", source.name()));
  engine::GameObject* group = source.groupObject.get();
  if (!group) throw std::runtime_error(fmt::format("SingCountToInt on '{}': groupObject names no object", source.name()));
  int count = 0;
  for (const engine::GameObject* child : group->children()) {
    const Singer* singer = child->GetComponent<Singer>();
    if (!singer || !singer->isSinging) continue;
    if (source.onlyCountOnScreen) {
      const auto* bounds = child->GetComponent<BoundsState>();
      // A child without BoundsState cannot be judged off screen, so it is counted.
      if (bounds && bounds->state.isOut) continue;
    }
    ++count;
  }
  // With multiply at 0.5, five singers give 2.5, stored as 2, while seven give 3.5, stored as 4.
  value->value = static_cast<std::int32_t>(std::nearbyint(source.multiply * static_cast<float>(count)));
}

template void engine::ComponentRegistry::Register<SingCountToInt>();
template void SystemRegistry::Register<SingCountToInt::Sys>(std::string_view);

}  // namespace kestrune
