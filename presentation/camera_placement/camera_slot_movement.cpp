/*
 * Turns the slot target's x into a slot number and puts the camera group's first camera at that
 * slot, writing its transform only when a new slot is taken. The enable hook and the per-instance
 * update both end in MoveToSlot, which leaves its outcome in slotChangedThisUpdate. The slowdown
 * system acts on that flag, so it has to run after the slot update whose change it should see and
 * before the next one rewrites the flag.
 */
#include "presentation/camera_placement/camera_slot_movement.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "presentation/camera/camera_group.h"

namespace kestrune {

namespace {
// Rounded half to even and saturated into int.
int SlotIndex(double x) {
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The limits are tested before the
  // cast because converting a double outside int's range is undefined.
  const double r = std::nearbyint(x);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

// One vector is passed down the whole recursion, so GetComponents has to append to it. The
// starting object's own active state is not tested here; the caller does that.
void CollectBodies(const engine::GameObject& object, std::vector<engine::Rigidbody2D*>& out) {
  object.GetComponents(out);
  for (engine::GameObject* child : object.children())
    if (child->activeInHierarchy()) CollectBodies(*child, out);
}
}  // namespace

void CameraSlotMovement::DescribeFields(engine::FieldSet<CameraSlotMovement>& f) {
  f.Add("padding", &CameraSlotMovement::padding, {0, 1e6})
      .Add("targetObject", &CameraSlotMovement::targetObject)
      .Add("yPos", &CameraSlotMovement::yPos, {-1e6, 1e6});
}

void SlowDownOnCameraSlotChange::DescribeFields(engine::FieldSet<SlowDownOnCameraSlotChange>& f) {
  f.Add("multiplier", &SlowDownOnCameraSlotChange::multiplier, {0, 1e3});
}

void CameraSlotMovementUtils::MoveToSlot(CameraSlotMovement& slotMovement) {
  const engine::GameObject& target = RequireObject(slotMovement.targetObject, slotMovement.gameObject(), "targetObject");
  // A target without a WorldRectangle passes null, which makes the other overload use the target's
  // position.
  MoveToSlot(slotMovement, target.GetComponent<WorldRectangle>());
}

void CameraSlotMovementUtils::MoveToSlot(CameraSlotMovement& slotMovement, const WorldRectangle* bounds) {
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  if (!group)
    throw std::runtime_error("CameraSlotMovement on " + slotMovement.name() + " needs a CameraGroup in the scene");
  const CameraViewport* viewport = group->viewport.get();
  if (!viewport) throw std::runtime_error("The CameraGroup on " + group->name() + " has no viewport yet");
  engine::GameObject& camera = RequireObject(group->firstCameraObject, group->gameObject(), "firstCameraObject");

  float x = 0;
  if (bounds)
    x = bounds->rect.center().x;
  else
    x = RequireObject(slotMovement.targetObject, slotMovement.gameObject(), "targetObject").transform().position().x;
  // Slots are centred on multiples of w. With a view 16 wide and padding 2, w is 18: x = 30 gives
  // 1.67, slot 2, camera x 36; x = -10 gives -0.56, slot -1, camera x -18.
  const float w = viewport->viewRect.rectangle.width + slotMovement.padding;
  // An empty view has no slots; dividing by it would give an infinite or undefined slot.
  if (!(w > 0) || !std::isfinite(w) || !std::isfinite(x)) {
    // Cleared on this path too, or the slowdown would act again on an earlier change.
    slotMovement.slotChangedThisUpdate = false;
    return;
  }
  const int slot = SlotIndex(static_cast<double>(x) / w);
  // currentSlot starts at 0, so without hasSlot a target that begins in slot 0 would count as
  // unchanged and the camera would not be placed.
  if (slot == slotMovement.currentSlot && slotMovement.hasSlot) {
    slotMovement.slotChangedThisUpdate = false;
    return;
  }
  slotMovement.currentSlot = slot;
  slotMovement.slotChangedThisUpdate = true;
  camera.transform().SetPosition({w * static_cast<float>(slot), slotMovement.yPos, 0});
  slotMovement.hasSlot = true;
}

void CameraSlotMovementReactiveEnableSystem::OnEnable(CameraSlotMovement& slotMovement) {
  // The lookups in MoveToSlot throw before it writes any slot field, so after such a failure
  // hasSlot is still false and the next update tries a full placement.
  engine::LogOnThrow([&] { return "CameraSlotMovement on " + slotMovement.name(); },
                     [&] { CameraSlotMovementUtils::MoveToSlot(slotMovement); });
}

void CameraSlotSlowdownSystem::OnUpdate() {
  ForEach<SlowDownOnCameraSlotChange, CameraSlotMovement>(
      [](SlowDownOnCameraSlotChange& slowDown, CameraSlotMovement& slotMovement) {
        if (!slotMovement.slotChangedThisUpdate) return;
        const engine::GameObject& target =
            RequireObject(slotMovement.targetObject, slotMovement.gameObject(), "targetObject");
        slowDown.bodies.clear();
        if (target.activeInHierarchy()) CollectBodies(target, slowDown.bodies);
        // Also keeps the mean below from dividing by zero.
        if (slowDown.bodies.empty()) return;

        glm::vec2 mean{0, 0};
        for (engine::Rigidbody2D* body : slowDown.bodies) {
          body->SetVelocity(body->velocity() * slowDown.multiplier);
          mean += body->position();
        }
        mean /= static_cast<float>(slowDown.bodies.size());
        // The mean needs every body's position, hence the second loop. One common shift keeps the
        // bodies' spacing: heights 18 and 26 have mean 22, so both drop by 2 to 16 and 24.
        if (mean.y > SlowDownOnCameraSlotChange::kMaxMeanHeight) {
          const glm::vec2 shift{0, SlowDownOnCameraSlotChange::kMaxMeanHeight - mean.y};
          for (engine::Rigidbody2D* body : slowDown.bodies) body->SetPosition(body->position() + shift);
        }
        // Drops the raw pointers, since a body may be destroyed before the next update; the
        // vector's capacity stays for reuse.
        slowDown.bodies.clear();
      });
}

template void engine::ComponentRegistry::Register<CameraSlotMovement>();
template void engine::ComponentRegistry::Register<SlowDownOnCameraSlotChange>();
template void SystemRegistry::Register<CameraSlotMovementReactiveEnableSystem>(std::string_view);
template void SystemRegistry::Register<CameraSlotMovementReactiveDisableSystem>(std::string_view);
template void SystemRegistry::Register<CameraSlotMovementSystem>(std::string_view);
template void SystemRegistry::Register<CameraSlotSlowdownSystem>(std::string_view);

}  // namespace kestrune
