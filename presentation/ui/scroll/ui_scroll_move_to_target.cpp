/*
 * Steers the scroll view's content so that the target item comes to the middle of the viewport, by
 * a jump or by a damped spring. On short frames the spring only changes the scroll view's velocity
 * and leaves the movement to the scroll view; on long ones SubStep integrates it and sets position
 * and velocity together. Other systems drive it through targetObject and requireReset.
 */
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/scroll/ui_scroll_view.h"

namespace kestrune {

void UIScrollMoveToTarget::DescribeFields(engine::FieldSet<UIScrollMoveToTarget>& f) {
  f.Add("targetObject", &UIScrollMoveToTarget::targetObject)
      .Add("springSettings", &UIScrollMoveToTarget::springSettings)
      .Add("requireReset", &UIScrollMoveToTarget::requireReset)
      .Add("reachTargetDistance", &UIScrollMoveToTarget::reachTargetDistance, {0, 1e6});
}

namespace {
// A frame longer than one spring step: the spring is integrated in sub-steps, and the content
// and velocity are set so that the scroll view's own step of this frame (velocity decayed by
// decelerationRate^dt, then position += velocity x dt) ends where the sub-steps ended.
void SubStep(const UIScrollMoveToTarget& move, engine::ScrollRect& scroll, engine::RectTransform& content,
             glm::vec2 goal, float dt) {
  // The caller passes a dt above kMaxSpringStep, so there is at least one step. A dt of 0.04 s is
  // 2.4 steps, rounded up to 3 of about 0.0133 s.
  const int steps = std::min(static_cast<int>(std::ceil(dt / UIScrollMoveToTarget::kMaxSpringStep)),
                             UIScrollMoveToTarget::kMaxSpringSubSteps);
  // The cap matters once the step count is limited: 3 s would give 120 steps of 0.025 s, and is
  // cut to 120 of 1/60 s, so 2 s are integrated.
  const float h = std::min(dt / static_cast<float>(steps), UIScrollMoveToTarget::kMaxSpringStep);
  BodyState2 body{content.anchoredPosition, scroll.velocity()};
  for (int i = 0; i < steps; ++i) {
    // Velocity first, then position with the new velocity; this order keeps a stiff spring
    // steadier than the reverse.
    body.velocity += SpringUtils::GetAcceleration2(move.springSettings, body, goal, 1) * h;
    body.position += body.velocity * h;
  }
  const float decay = scroll.inertia ? std::pow(scroll.decelerationRate, dt) : 0.0f;
  glm::vec2 velocity(0.0f), start = body.position;
  for (int a = 0; a < 2; ++a) {
    // Without inertia the decay is 0 and cannot be divided by. Such an axis, or one nearly at
    // rest, gets zero velocity and is placed at its end position directly.
    if (decay <= 1e-6f || std::fabs(body.velocity[a]) < engine::ScrollRect::kRestSpeed) continue;
    // Undoes the coming step in advance: for an end velocity of 100, a decay of 0.8 and a dt of
    // 0.04, the velocity is set to 125 and the content 4 units short of its end.
    velocity[a] = body.velocity[a] / decay;
    start[a] = body.position[a] - body.velocity[a] * dt;
  }
  content.anchoredPosition = start;
  scroll.SetVelocity(velocity);
}
}  // namespace

void UIScrollMoveToTarget::Sys::OnUpdate() {
  ForEach<UIScrollMoveToTarget>([](UIScrollMoveToTarget& move) {
    engine::ScrollRect& scroll = UIScrollView::Require(move);
    // Both flags keep their values here, so a pending reset waits until the user lets go.
    if (UIScrollView::IsMovedByUser(scroll)) return;
    engine::GameObject* target = move.targetObject.get();
    if (!target) {
      move.hasReachedTarget = true;
      move.requireReset = false;
      return;
    }
    if (target == &move.gameObject() || !target->IsChildOf(move.gameObject())) {
      engine::Log::Warning(fmt::format("{0} is not child of {1}", target->name(), move.gameObject().name()));
      return;
    }
    const auto* targetRect = target->GetComponent<engine::RectTransform>();
    if (!targetRect)
      throw std::runtime_error(
          fmt::format("UIScrollMoveToTarget on '{}': the target '{}' has no RectTransform", move.gameObject().name(), target->name()));
    engine::RectTransform& content = UIScrollView::RequireContent(move, scroll);
    const float w = UIScrollView::RequireViewport(move, scroll).LocalRectInParent().size.x;
    // With a viewport 800 wide and the item's centre at 1000 in the content, x is 400 - 1000 =
    // -600. Taking y from the content leaves no vertical distance for the spring to close.
    const glm::vec2 goal{w / 2 - UIScrollView::CentreIn(*targetRect, content).x, content.anchoredPosition.y};

    const float dt = engine::Clock::unscaledDeltaTime();
    if (move.requireReset) {
      content.anchoredPosition = goal;
    } else if (dt > kMaxSpringStep) {
      SubStep(move, scroll, content, goal, dt);
    } else {
      const BodyState2 body{content.anchoredPosition, scroll.velocity()};
      scroll.SetVelocity(scroll.velocity() + SpringUtils::GetAcceleration2(move.springSettings, body, goal, 1) * dt);
    }
    // Taken before the scroll view moves the content by the velocity set above. The comparison is
    // strict, so a reachTargetDistance of 0 is not met even exactly at the goal.
    move.hasReachedTarget = glm::distance(content.anchoredPosition, goal) < move.reachTargetDistance;
    move.requireReset = false;
  });
}

template void engine::ComponentRegistry::Register<UIScrollMoveToTarget>();
template void SystemRegistry::Register<UIScrollMoveToTarget::Sys>(std::string_view);

}  // namespace kestrune
