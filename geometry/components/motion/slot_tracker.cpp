/*
 * Divides a line into slots of equal width and moves a camera when the tracked position enters
 * another slot. The width may come from a rectangle, the tracker turns Position1D into currSlot,
 * and the camera step reacts to currSlot differing from lastSlot. That order matters within an
 * update.
 */
#include "geometry/components/motion/slot_tracker.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "presentation/camera/camera_group.h"

namespace kestrune {

void SlotTracker1D::DescribeFields(engine::FieldSet<SlotTracker1D>& f) {
  f.Add("width", &SlotTracker1D::width, {-1e6, 1e6})
      .Add("currSlot", &SlotTracker1D::currSlot, {-1e6, 1e6})
      .Add("lastSlot", &SlotTracker1D::lastSlot, {-1e6, 1e6});
}
void BoundsToSlotTracker1D::DescribeFields(engine::FieldSet<BoundsToSlotTracker1D>& f) {
  f.Add("boundsObject", &BoundsToSlotTracker1D::boundsObject);
}

// Slots are centred on multiples of the width: with width 10, position 14 gives 1.4 and slot 1,
// while 25 gives 2.5 and slot 2. On false, slot is left untouched.
bool SlotTracker1DUtils::SlotOf(float position, float width, int& slot) {
  if (width == 0 || !std::isfinite(width)) return false;
  const double q = static_cast<double>(position) / static_cast<double>(width);
  if (!std::isfinite(q)) return false;
  const double rounded = std::nearbyint(q);  // the default rounding mode: halves to even
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Clamped before the cast because converting an out-of-range double to int is undefined. The
  // limits are held as doubles, which represent both int bounds exactly.
  slot = static_cast<int>(rounded < lo ? lo : rounded > hi ? hi : rounded);
  return true;
}

void SlotTracker1D::Sys::OnUpdateInstance(SlotTracker1D& c) {
  // Copied before the new slot is computed, and even when none can be: a bad width then leaves
  // both fields equal, which the camera step reads as no change.
  c.lastSlot = c.currSlot;
  const float position = RequireComponent<Position1D>(c.gameObject(), "SlotTracker1D").position;
  int slot = 0;
  if (SlotTracker1DUtils::SlotOf(position, c.width, slot)) {
    c.currSlot = slot;
  } else if (!c.warnedBadWidth) {
    c.warnedBadWidth = true;
    engine::Log::Warning("SlotTracker1D on " + c.gameObject().name() + ": width " + std::to_string(c.width) +
                         " gives no slot for position " + std::to_string(position) + "; the slot is kept");
  }
}

void BoundsToSlotTracker1D::Sys::OnUpdateInstance(BoundsToSlotTracker1D& c) {
  const engine::GameObject& bounds = RequireObject(c.boundsObject, c.gameObject(), "boundsObject");
  const float width =
      RequireComponent<WorldRectangle>(bounds, "BoundsToSlotTracker1D's boundsObject").rect.width;
  RequireComponent<SlotTracker1D>(c.gameObject(), "BoundsToSlotTracker1D").width = width;
}

void SlotTrackerCameraMovement::Sys::OnUpdateInstance(SlotTrackerCameraMovement& c) {
  const auto& tracker = RequireComponent<SlotTracker1D>(c.gameObject(), "SlotTrackerCameraMovement");
  // Both slots start at 0 by default, so a tracker that begins in slot 0 does not move the camera
  // until it leaves it.
  if (tracker.currSlot == tracker.lastSlot) return;
  const glm::vec2 direction =
      RequireComponent<Direction2D>(c.gameObject(), "SlotTrackerCameraMovement").direction;
  CameraGroup* group = FirstInstance<CameraGroup>::Object();
  if (!group)
    throw std::runtime_error("SlotTrackerCameraMovement on " + c.gameObject().name() + ": no camera group");
  engine::GameObject& camera =
      RequireObject(group->firstCameraObject, group->gameObject(), "firstCameraObject");
  // Direction is used at its stored length, so a vector of length 2 doubles the distance. With
  // direction (0, 1), slot 3 and width 10 the camera goes to (0, 30), and its z becomes 0.
  const glm::vec2 p = direction * (static_cast<float>(tracker.currSlot) * tracker.width);
  camera.transform().SetPosition({p, 0});
}

template void engine::ComponentRegistry::Register<SlotTracker1D>();
template void engine::ComponentRegistry::Register<BoundsToSlotTracker1D>();
template void engine::ComponentRegistry::Register<SlotTrackerCameraMovement>();
template void SystemRegistry::Register<BoundsToSlotTracker1D::Sys>(std::string_view);
template void SystemRegistry::Register<SlotTracker1D::Sys>(std::string_view);
template void SystemRegistry::Register<SlotTrackerCameraMovement::Sys>(std::string_view);

}  // namespace kestrune
