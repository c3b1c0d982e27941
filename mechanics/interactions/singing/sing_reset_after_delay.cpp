/*
 * Silences the singers of a group when the last recorded input is old enough. The input time comes
 * from one object and the singers from another, and both links are checked before the time is, so
 * a wrong setup throws on the first update and not only after the delay.
 */
#include "mechanics/interactions/singing/sing_reset_after_delay.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "mechanics/interactions/singing/singer.h"
#include "scenes/values/last_input_time.h"

namespace kestrune {

void SingResetAfterDelay::DescribeFields(engine::FieldSet<SingResetAfterDelay>& f) {
  f.Add("inputSource", &SingResetAfterDelay::inputSource)
      .Add("groupObject", &SingResetAfterDelay::groupObject)
      .Add("resetTime", &SingResetAfterDelay::resetTime, {0, 1e6});
}

void SingResetAfterDelay::Sys::OnUpdateInstance(SingResetAfterDelay& reset) {
  engine::GameObject* source = reset.inputSource.get();
  const auto* last = source ? source->GetComponent<LastInputTime>() : nullptr;
  if (!last)
    throw std::runtime_error(fmt::format("SingResetAfterDelay on '{}': inputSource carries no LastInputTime",
                                         reset.gameObject().name()));
  engine::GameObject* group = reset.groupObject.get();
  if (!group)
    throw std::runtime_error(fmt::format("SingResetAfterDelay on '{}': groupObject names no object", reset.gameObject().name()));
  // Tested before the subtraction, so the no-input marker is never taken for a real time.
  if (last->lastInputTime <= LastInputTime::kNoInputYet) return;
  // With resetTime 2 and input at 10 s, 11.9 s still returns and 12 s resets.
  if (engine::Clock::time() - last->lastInputTime < reset.resetTime) return;
  for (engine::GameObject* child : group->children())
    if (auto* singer = child->GetComponent<Singer>()) {
      singer->isSinging = false;
      singer->showNote = false;
    }
}

template void engine::ComponentRegistry::Register<SingResetAfterDelay>();
template void SystemRegistry::Register<SingResetAfterDelay::Sys>(std::string_view);

}  // namespace kestrune
