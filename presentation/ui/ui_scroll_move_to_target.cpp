/*
 * Describes the settings of the scroll spring and instantiates the component's registration.
 */
#include "presentation/ui/ui_scroll_move_to_target.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"

namespace kestrune {

void UIScrollMoveToTarget::DescribeFields(engine::FieldSet<UIScrollMoveToTarget>& f) {
  // hasReachedTarget is not described, being a result of the last run; the distance has the range
  // 0 to 1e6.
  f.Add("targetObject", &UIScrollMoveToTarget::targetObject)
      .Add("springSettings", &UIScrollMoveToTarget::springSettings)
      .Add("requireReset", &UIScrollMoveToTarget::requireReset)
      .Add("reachTargetDistance", &UIScrollMoveToTarget::reachTargetDistance, {0, 1e6});
}

template void engine::ComponentRegistry::Register<UIScrollMoveToTarget>();

}  // namespace kestrune
