#pragma once

#include <vector>

#include "engine/core/objects/handle.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

class WorldRectangle;

// Snaps the first game camera to horizontal slots one view width (plus padding) apart, chosen by
// the target object's x. The camera jumps by whole slots; it never scrolls.
class CameraSlotMovement : public AutoSystemData<CameraSlotMovement> {
  KESTRUNE_COMPONENT(CameraSlotMovement, AutoSystemData<CameraSlotMovement>)

 public:
  static void DescribeFields(engine::FieldSet<CameraSlotMovement>& f);
  bool hasSlot = false;  // a slot was taken since the component was enabled
  int currentSlot = 0;
  float padding = 0;  // world gap between neighbouring slots
  engine::Handle<engine::GameObject> targetObject;
  float yPos = 0;  // the camera's world y in every slot
  bool slotChangedThisUpdate = false;
};

struct CameraSlotMovementUtils {
  // One slot update. x is the centre of bounds when given, else the target's world x; the slot
  // is x / (view width + padding) rounded half to even. While that width is not above 0 (an
  // empty view) nothing moves and no change is reported. Throws without a camera group, its
  // viewport or first camera, or a target.
  static void MoveToSlot(CameraSlotMovement& slotMovement, const WorldRectangle* bounds);
  // MoveToSlot with the target's WorldRectangle, if it has one.
  static void MoveToSlot(CameraSlotMovement& slotMovement);
};

class CameraSlotMovementReactiveEnableSystem : public ReactiveEnableSystem<CameraSlotMovement> {
 public:
  // Logs instead of throwing: it runs inside whatever enabled the object.
  void OnEnable(CameraSlotMovement& slotMovement) override;
};

class CameraSlotMovementReactiveDisableSystem : public ReactiveDisableSystem<CameraSlotMovement> {
 public:
  void OnDisable(CameraSlotMovement& slotMovement) override { slotMovement.hasSlot = false; }
};

class CameraSlotMovementSystem : public SimpleSystem<CameraSlotMovement> {
 public:
  void OnUpdateInstance(CameraSlotMovement& slotMovement) override { CameraSlotMovementUtils::MoveToSlot(slotMovement); }
};

// Beside a CameraSlotMovement: when the slot changed, scales the velocities of the rigid bodies
// on the slot target and its active descendants and lowers them together so that their mean
// height is at most 20 world units.
class SlowDownOnCameraSlotChange : public AutoSystemData<SlowDownOnCameraSlotChange> {
  KESTRUNE_COMPONENT(SlowDownOnCameraSlotChange, AutoSystemData<SlowDownOnCameraSlotChange>)

 public:
  static void DescribeFields(engine::FieldSet<SlowDownOnCameraSlotChange>& f);
  float multiplier = 1;
  static constexpr float kMaxMeanHeight = 20;  // world units

  std::vector<engine::Rigidbody2D*> bodies;  // scratch, reused; valid during one update only
};

class CameraSlotSlowdownSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

}  // namespace kestrune
